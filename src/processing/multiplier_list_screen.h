// The multiplier list screen "Land en Zone's": the calls of the current list, or the distinct
// multipliers among them (F9), with country, bearing, continent and zones, 15 rows at a time,
// and the print of the whole view through the viewer.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "processing/state.h"

namespace processing {

// What the prefix index gives for a call or a multiplier name: 1 country, 2 bearing,
// 3 continent, 4 CQ zone, 5 ITU zone (element 0 unused), blanks when nothing is found.
using CountryLookup = std::function<std::array<std::string, 6>(const std::string& key)>;

// MultiplierListScreen: `recordNumbers` are the list's entries in order. Starts in the call
// view; returns on ESC or a double click on its back arrow.
void MultiplierListScreen(ProcessingState& s, const std::vector<int32_t>& recordNumbers,
                          const CountryLookup& lookup);

}  // namespace processing
