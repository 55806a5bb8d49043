// Storing an edited QSO. After the user's "J", one hold of the QSO file's lock covers the whole
// rewrite: the guard (the same file, the number within it, the record's 41 bytes as they were
// read when the edit began), the write with multiplier 0 and, for a valid band, the multiplier
// the QSO now brings, looked up on the records then on disk (in which it holds none), written
// again; and when the QSO took its number away from the multiplier's group on its old band and
// mode, the group's first QSO gets it (MendMultipliersAfterEdit), so the score stays right.
// When the guard fails nothing is written: another workstation changed the record, or a
// compaction renumbered the log, and the edit must not overwrite some other QSO.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "common/multiplier_rule.h"
#include "common/qso_file.h"
#include "common/qso_record.h"

namespace qsoentry {

// The help line of an edit that found its QSO changed or gone.
inline constexpr const char* kChangedMeanwhileText =
    " QSO is intussen door een ander werkstation gewijzigd. Niets opgeslagen. ";

struct EditStoreResult {
    bool written = false;
    int16_t multiplier = 0;
};

// The multiplier a QSO brings, decided on the given records (run inside the lock hold: it must
// not take the lock, nor wait for the user).
using MultiplierOnDisk = std::function<int16_t(const std::vector<common::QsoRecord>& onDisk)>;

// fields: the edited QSO (element 2 the band text: "Ong", or any text of value 0, is no band and
// gets no multiplier). The record is packed with the workstation's first character; `buffer`
// ends holding the record as written last. `rule` mends the old group (an empty rule mends
// nothing). A write that fails (a full disk, no rights, a lock file that cannot be opened) raises
// with the record on disk and `buffer` as they were read.
EditStoreResult StoreEditedQso(common::QsoFile& file, const common::QsoFile::Snapshot& before,
                               common::QsoFields& fields, std::string_view workstationText,
                               common::QsoRecord& buffer, const MultiplierOnDisk& multiplierOf,
                               const common::MultiplierRule& rule = {});

}  // namespace qsoentry
