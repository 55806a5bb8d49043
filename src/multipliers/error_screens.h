// The two error screens: the contest in work cannot be read (final), and the general screen
// for every later failure (ESC ends, any other key starts the program again).
#pragma once

#include "multipliers/state.h"

namespace multipliers {

[[noreturn]] void NoBaseDataScreenMultiplier(MultiplierState& s);
// Returns when the user asks for a restart; ESC ends the program at once.
void MultiplierErrorScreen(MultiplierState& s);

}  // namespace multipliers
