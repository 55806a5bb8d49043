// The text log program's step loop: start-up, the menu and its commands, one catch that hands
// every failure to the failure phase in force.
#pragma once

#include "textlog/state.h"

namespace textlog {

void RunTextLog(TextLogState& s);

}  // namespace textlog
