// The start of a run, in the steps whose failures go to different handlers: window and fonts,
// the colour preset, the background, the contest in work (its failures end on the base-data
// screen) and the multiplier list (its failures on the general error screen).
#pragma once

#include "multipliers/state.h"

namespace multipliers {

void SetupWindow(MultiplierState& s);
void SetupColourPreset(MultiplierState& s);
void SetupBackground(MultiplierState& s);
void SetupBaseData(MultiplierState& s);
void SetupLists(MultiplierState& s);

// The multiplier list holds at most this many entries.
inline constexpr int kMaxMultipliers = 700;

}  // namespace multipliers
