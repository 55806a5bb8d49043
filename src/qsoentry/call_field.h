// The call field: every QSO begins there, and so does every command of the entry screen. The text
// and the key that end the field decide what follows.
#pragma once

#include "qsoentry/state.h"

namespace qsoentry {

Step CallField(EntryState& s);        // the header drawn, then the field
Step ReopenCallField(EntryState& s);  // the field alone (after paging the band list)
Step ReturnToMainMenu(EntryState& s);  // closes every file and starts the main menu

// What follows the call field for its text (CallInput) and exit code (LastKey).
Step DispatchCallField(EntryState& s);

}  // namespace qsoentry
