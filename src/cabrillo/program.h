// The Cabrillo program's step loop: start-up stages, the menu and its commands, one catch that
// hands every error to the handler in force.
#pragma once

#include "cabrillo/state.h"

namespace cabrillo {

void RunCabrillo(CabrilloState& s);

// One pass of the menu: background, Morse line, help line, the menu and the chosen command.
Step MenuPass(CabrilloState& s);

}  // namespace cabrillo
