// The running clock on the right of the top bar: hh:mm in MainFont at row 1, column 73, ":ss"
// in ClockSecondsFont at row 1.2, column 78; redrawn only when the second changed.
#pragma once

#include "common/screen_context.h"

namespace common {

// Always leaves colours 23 on 0; after drawing, MainFont is selected.
void ShowTopBarClock(ScreenContext& ctx);
// The log processing and multiplier programs' name for the same clock.
void ShowTopBarClockProcessing(ScreenContext& ctx);

}  // namespace common
