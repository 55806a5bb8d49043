// The deletion of one QSO: the question, then the log rebuilt without it under the lock.
#pragma once

#include "processing/qso_deletion.h"
#include "processing/state.h"

namespace processing {

enum class DeleteOutcome {
    Cancelled,  // any key but "J": the screen is as it was
    Deleted,    // the program starts over from its beginning
    Refused,    // the QSO or one before it changed since it was read, or the log could not be
                // rewritten: nothing deleted, the message shown; the screen is as it was
};

// DeleteQso for the QSO read for the user as `chosen` (ReadForDeletion when "V" was pressed).
// The lock is taken only after "J".
DeleteOutcome DeleteQso(ProcessingState& s, const DeletionChoice& chosen);

inline constexpr const char* kLogChangedNothingDeleted = " Log is intussen gewijzigd. Niets verwijderd. ";

}  // namespace processing
