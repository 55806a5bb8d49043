// Storing an edited QSO. After the user's "J", one hold of the QSO file's lock covers the whole
// rewrite: the guard (the same file, the number within it, the record's 41 bytes as they were
// read when the edit began), the write, and the multiplier mend on the records then on disk
// (common::MendMultipliersAfterEdit, the log processing program's edit uses the same): the
// edited QSO's number decided anew and every group the change touches as the multiplier program
// would leave it, so the score stays right.
// When the guard fails nothing is written: another workstation changed the record, or a
// compaction renumbered the log, and the edit must not overwrite some other QSO.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/multiplier_rule.h"
#include "common/qso_file.h"
#include "common/qso_record.h"

namespace qsoentry {

// The help line of an edit that found its QSO changed or gone.
inline constexpr const char* kChangedMeanwhileText =
    " QSO is intussen door een ander werkstation gewijzigd. Niets opgeslagen. ";

struct EditStoreResult {
    bool written = false;
    int16_t multiplier = 0;  // the edited QSO's number as written
};

// fields: the edited QSO (element 2 the band text: "Ong", or any text of value 0, is no band).
// The record is packed with the workstation's first character; `buffer` ends holding the record
// as written last. `rule` decides the multipliers (an empty rule leaves numbers as they are,
// but a QSO taken off the bands gives its number up). A write that fails (a full disk, no
// rights, a lock file that cannot be opened) raises with the record on disk and `buffer` as they
// were read.
EditStoreResult StoreEditedQso(common::QsoFile& file, const common::QsoFile::Snapshot& before,
                               common::QsoFields& fields, std::string_view workstationText,
                               common::QsoRecord& buffer, const common::MultiplierRule& rule);

}  // namespace qsoentry
