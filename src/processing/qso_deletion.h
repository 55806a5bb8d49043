// Deleting one QSO for good. The log is rebuilt from the records on disk under the QSO file's
// lock and renamed over the old file (QsoFile::Rewrite): another workstation's QSOs are never
// lost, and a failure at any point leaves the old log as it was. No work file is used; an old
// "HULP" in the data folder may hold the only copy of an earlier log and is left alone.
#pragma once

#include "common/multiplier_rule.h"
#include "common/qso_file.h"

namespace processing {

// Removes the record read for the user as `chosen` (ReadForUpdate when the user asked), only
// while the file is the same one with the same size and that record still holds exactly those
// bytes; otherwise nothing is written (ChangedMeanwhile). Whole records only are written, so a
// short tail of the old file goes. When the QSO held its multiplier's number on its band and
// mode, the same rewrite gives the number to the group's first QSO left (by `rule`; an empty
// rule gives none), so the score does not drop.
common::QsoFile::WriteResult DeleteQsoRecord(common::QsoFile& file,
                                             const common::QsoFile::Snapshot& chosen,
                                             const common::MultiplierRule& rule = {});

}  // namespace processing
