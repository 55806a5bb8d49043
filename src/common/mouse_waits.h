// The shared building blocks of mouse polling: waits for a button to be let go, draining the
// queue after an action, and the double-click test of the hot spots. Windows are measured on
// the platform's continuous clock, so they end after their length also across midnight.
#pragma once

#include "common/screen_context.h"

namespace common {

// Takes events until the left button is up and the wheel still, then pauses 0.01 s.
void WaitMouseIdle(ScreenContext& ctx);
// Takes events (at least one) until button 3 is up.
void WaitButton3Release(ScreenContext& ctx);
// Takes events (at least one) until the last one taken shows the left button up.
void WaitButton1Release(ScreenContext& ctx);
// Empties the queue; while the last event taken showed the left button down, waits for more.
// Returns at once when nothing is queued.
void WaitButton1ReleaseIfDown(ScreenContext& ctx);

// After the left button is up: 1 when it is pressed again within the program's window
// (0.4 s, or 0.3 s in the main menu, the list editors, the multiplier program and the
// updater), else 0. After a 1 the press is the current event.
void MouseClicked(ScreenContext& ctx, int& clicked);
// The same with a window of the caller's choice.
int MouseClickedWithin(ScreenContext& ctx, double window);

// Takes and drops events for 0.4 s (slow) or 0.05 s (fast).
void DrainMouseSlow(ScreenContext& ctx);
void DrainMouseFast(ScreenContext& ctx);

// Five rounds of: wait for the left button to be up, pause (0.2 s, or 0.15 s in the Cabrillo,
// ADIF, text log and export programs).
void MouseSettlePause(ScreenContext& ctx);

}  // namespace common
