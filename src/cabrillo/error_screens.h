// The three screens of the program's error handlers. The multiplier-list screen lets the
// start-up go on; the other two end the program after a key.
#pragma once

#include "cabrillo/state.h"

namespace cabrillo {

void MultiplierFileErrorScreen(CabrilloState& s);
[[noreturn]] void NoBaseDataScreen(CabrilloState& s);
[[noreturn]] void CabrilloErrorScreen(CabrilloState& s);

}  // namespace cabrillo
