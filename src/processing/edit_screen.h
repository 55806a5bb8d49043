// The change of one QSO in a window over the browser: workstation, mode, band, call (with the
// duplicate warning), reports, time and date, then the confirmation and the guarded write.
#pragma once

#include "common/qso_file.h"
#include "processing/state.h"

namespace processing {

enum class EditOutcome {
    Left,              // ESC in the workstation field: nothing written
    Written,           // "J" and the record was unchanged on disk: rewritten
    ChangedMeanwhile,  // "J", but the record changed since "W": nothing written
};

// EditQsoProcessing for the QSO read for the user as `chosen` (its snapshot taken when "W" was
// pressed). The screen under the window comes back in every outcome; a refusal leaves the
// message to the caller (ShowChangedMeanwhile). A write that fails (nothing written) shows why
// and asks for the confirmation again, the change kept.
EditOutcome EditQsoProcessing(ProcessingState& s, const common::QsoFile::Snapshot& chosen);

}  // namespace processing
