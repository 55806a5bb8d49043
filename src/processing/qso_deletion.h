// Deleting one QSO for good. The log is rebuilt from the records on disk under the QSO file's
// lock and renamed over the old file (QsoFile::Rewrite): another workstation's QSOs are never
// lost, and a failure at any point leaves the old log as it was. No work file is used; an old
// "HULP" in the data folder may hold the only copy of an earlier log and is left alone.
#pragma once

#include "common/qso_file.h"

namespace processing {

// Removes the record read for the user as `chosen` (ReadForUpdate when the user asked), only
// while the file is the same one with the same size and that record still holds exactly those
// bytes; otherwise nothing is written (ChangedMeanwhile). Whole records only are written, so a
// short tail of the old file goes.
common::QsoFile::WriteResult DeleteQsoRecord(common::QsoFile& file,
                                             const common::QsoFile::Snapshot& chosen);

}  // namespace processing
