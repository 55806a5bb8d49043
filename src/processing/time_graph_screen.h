// The time graph of a selection: the band bar chart with the multiplier bars and the points,
// then the half-hour graph with its scrollable time table.
#pragma once

#include <string>

#include "processing/state.h"

namespace processing {

// DrawTimeGraph: both screens, from the counters of the selection just made. Returns the key
// that left the second, upper-cased: Enter, ESC (also the back arrow) or "S" (go on to the list).
std::string ShowTimeGraph(ProcessingState& s, const SelectionCounts& counts);

}  // namespace processing
