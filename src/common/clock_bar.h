// The running clock on the right of the top bar: hh:mm in MainFont at row 1, column 73, ":ss"
// in ClockSecondsFont at row 1.2, column 78; redrawn only when the second changed.
#pragma once

#include "common/screen_context.h"

namespace common {

// Always leaves colours 23 on 0; after drawing, MainFont is selected.
void ShowTopBarClock(ScreenContext& ctx);
// The log processing and multiplier programs' name for the same clock.
void ShowTopBarClockProcessing(ScreenContext& ctx);

// The text clock of the list editors and the updater: "hh:mm:ss" through the cursor at row 1,
// column 71 in 7 on 0, cursor hidden, whenever the seconds differ from lastSecond (which the
// caller keeps: per wait, or for the whole run).
void ShowTopBarClockText(int& lastSecond);

}  // namespace common
