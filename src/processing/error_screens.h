// The two error screens of the program.
#pragma once

#include "processing/state.h"

namespace processing {

// The contest in work cannot be read: the screen, a key, and the program ends.
[[noreturn]] void NoBaseDataScreen(ProcessingState& s);

// Any other error from the main screen on: ESC ends the program; any other key returns, and the
// program starts again from its beginning.
void ProcessingErrorScreen(ProcessingState& s, int number);

}  // namespace processing
