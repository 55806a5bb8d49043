// The clocks of the entry screens: the top-bar clock (common) and the clock panel on the left of
// the entry screen, a large digital time in direct work mode or else an analogue dial, redrawn
// once a minute from the wait loops.
#pragma once

#include <string>

#include "platform/clock.h"

namespace qsoentry {

struct EntryState;

// The panel's time HH:MM: UTC where the contest runs on UTC (ClockMode not 0), else local.
std::string ClockPanelTextOf(int clockMode, const platform::DateTime& local,
                             const platform::DateTime& utc);

// Does nothing when show is 0; otherwise redraws the panel when its minute changed or a screen
// was put back over it.
void DrawAnalogueClock(EntryState& s, int show);
// The top-bar clock, then the panel after every new second or a screen put back (while
// AnalogueClockOn is 1).
void ShowTopBarClockAndDial(EntryState& s);

}  // namespace qsoentry
