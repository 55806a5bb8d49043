// The running clock on the right of the top bar: hh:mm in MainFont at row 1, column 73, ":ss"
// in ClockSecondsFont at row 1.2, column 78; redrawn only when the second changed.
#pragma once

#include "common/screen_context.h"

namespace common {

// Where the members of the clock family differ.
struct TopBarClockVariant {
    // hh:mm only when the minute differs from the one drawn last (ctx.LastClockMinute), in
    // colours 23 on 1; otherwise on every new second, in 23 on 0.
    bool minutesOnNewMinute = false;
};

// Draws what changed; true when it drew (the QSO entry program's dial follows). With
// minutesOnNewMinute, whenever the screen no longer shows the hh:mm it drew last (a saved screen
// put back, a row redrawn), it draws the current time at once and counts the event in
// ctx.ClockScreenRenewals.
bool ShowTopBarClockWith(ScreenContext& ctx, const TopBarClockVariant& variant);

// Always leaves colours 23 on 0; after drawing, MainFont is selected.
void ShowTopBarClock(ScreenContext& ctx);
// The log processing and multiplier programs' name for the same clock.
void ShowTopBarClockProcessing(ScreenContext& ctx);
// The QSO entry program's clock: leaves 23 on 0, or 23 on 1 after it drew the minutes.
void ShowTopBarClockEntry(ScreenContext& ctx);

// The text clock of the list editors and the updater: "hh:mm:ss" through the cursor at row 1,
// column 71 in 7 on 0, cursor hidden, whenever the seconds differ from lastSecond (which the
// caller keeps: per wait, or for the whole run).
void ShowTopBarClockText(int& lastSecond);

}  // namespace common
