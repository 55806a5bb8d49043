// Deleting one QSO for good. The log is rebuilt from the records on disk under the QSO file's
// lock and renamed over the old file (QsoFile::Rewrite): another workstation's QSOs are never
// lost, and a failure at any point leaves the old log as it was. No work file is used; an old
// "HULP" in the data folder may hold the only copy of an earlier log and is left alone.
#pragma once

#include <cstdint>
#include <vector>

#include "common/multiplier_rule.h"
#include "common/qso_file.h"

namespace processing {

// The QSO chosen for deletion as read for the user: the file it was read from (its size then)
// and the log up to it, the chosen record last. Empty when the log holds no such record.
struct DeletionChoice {
    platform::FileIdentity file;
    std::vector<common::QsoRecord> upTo;
    int32_t Number() const { return static_cast<int32_t>(upTo.size()); }
};
// Reads record `number` and every record before it, in one read (a 10,000-QSO log is 400 KB).
DeletionChoice ReadForDeletion(common::QsoFile& file, int32_t number);

// Removes the chosen record while the file is the same one and that record and every record
// before it still hold exactly the bytes read: QSOs appended since (by another workstation) are
// kept, each one place up. Otherwise nothing is written (ChangedMeanwhile): the file replaced or
// shortened, or a record up to the chosen one changed. Whole records only are written, so a
// short tail of the old file goes. When the QSO held its multiplier's number on its band and
// mode, the same rewrite gives the number to the group's first QSO left (by `rule`; an empty
// rule gives none), so the score does not drop.
common::QsoFile::WriteResult DeleteQsoRecord(common::QsoFile& file, const DeletionChoice& chosen,
                                             const common::MultiplierRule& rule = {});

}  // namespace processing
