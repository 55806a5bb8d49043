// The time graph of a selection: the band bar chart with the multiplier bars and the points,
// then the half-hour graph with its scrollable time table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "processing/state.h"

namespace processing {

// The counters of the selection: QSOs and multiplier QSOs per numeric band value (0-10), all
// multiplier QSOs, and QSOs per half-hour slot (1-48 shown).
struct TimeGraphCounts {
    std::array<int32_t, 11> bandQsos{};
    std::array<int32_t, 11> bandMultipliers{};
    int32_t multiplierTotal = 0;
    std::array<int32_t, 51> halfHours{};
};

// DrawTimeGraph: both screens. Returns the key that left the second, upper-cased: Enter, ESC
// (also the back arrow) or "S" (go on to the list).
std::string ShowTimeGraph(ProcessingState& s, const TimeGraphCounts& counts);

}  // namespace processing
