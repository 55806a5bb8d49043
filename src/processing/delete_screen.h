// The deletion of one QSO: the question, then the log rebuilt without it under the lock.
#pragma once

#include "common/qso_file.h"
#include "processing/state.h"

namespace processing {

enum class DeleteOutcome {
    Cancelled,  // any key but "J": the screen is as it was
    Deleted,    // the program starts over from its beginning
    Refused,    // the log changed since the question: nothing deleted, the message shown
};

// DeleteQso for the QSO read for the user as `chosen` (its snapshot taken when "V" was
// pressed). The lock is taken only after "J".
DeleteOutcome DeleteQso(ProcessingState& s, const common::QsoFile::Snapshot& chosen);

inline constexpr const char* kLogChangedNothingDeleted = " Log is intussen gewijzigd. Niets verwijderd. ";

}  // namespace processing
