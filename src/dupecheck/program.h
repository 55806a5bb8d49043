// The duplicate check's step loop.
#pragma once

#include "dupecheck/state.h"

namespace dupecheck {

// Runs the program until it starts the log processing program or ends after its error screen.
[[noreturn]] void DuplicateCheckMain(DupCheckState& s);

}  // namespace dupecheck
