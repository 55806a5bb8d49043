// The ADIF program's step loop: start-up stages, the menu and its commands, one catch that hands
// every failure to the failure phase in force.
#pragma once

#include "adif/state.h"

namespace adif {

void RunAdif(AdifState& s);

// One pass of the menu: background, help line, the menu and the chosen command.
Step MenuPass(AdifState& s);

}  // namespace adif
