// The loop of one QSO, from the loop head to the stored record.
#pragma once

#include "qsoentry/state.h"

namespace qsoentry {

// The head of the QSO loop. For now it shows the first screen until a key is pressed and then
// ends the program.
Step QsoLoopHead(EntryState& s);

}  // namespace qsoentry
