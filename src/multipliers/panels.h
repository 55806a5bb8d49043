// The screen pieces the multiplier program's steps share: the message panel, the title with
// the logos, and the keyboard flush of its prompts.
#pragma once

#include <string_view>

#include "multipliers/state.h"

namespace multipliers {

// Prints in a font of the context, then selects the main font again.
void PrintCentredInFont(MultiplierState& s, platform::FontHandle font, float row, std::string_view text);

// The black panel with the contest title above it, the red exclamation mark and the station
// banner; leaves colours 15 on 0.
void DrawMessagePanelMultiplier(MultiplierState& s);
// "Multipliers opnieuw", the two logos when present, the society-age line.
void ShowTitleAndLogosMultiplier(MultiplierState& s);
// Empties the keyboard, clears the key string and makes the clock redraw at its next call.
void DrainKeyboardMultiplier(MultiplierState& s);
// The station banner in the label font, centred on row 22.
void ShowStationBanner(MultiplierState& s);

}  // namespace multipliers
