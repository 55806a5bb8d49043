// The choosers of the selection: the selection menu, the sort-order pop-up and the band and mode
// chooser. Each draws over the screen it is given and returns the choice.
#pragma once

#include <string>

#include "processing/state.h"

namespace processing {

// One step of a bar over items 1 .. count: Up goes one back (from 1 to count), every other key
// one on (from count to 1).
int MenuBarStep(int position, const std::string& key, int count);

// The selection menu's item texts (25 characters each) for a clock mode and a sort order.
std::string SelectionItemText(int item, int clockMode, int sortOrder);

// SelectionMenu: the bar starts on `item` (1 when out of range); returns the item chosen (1 ..
// 10) or 0 for ESC. A sort order of 0 becomes 1 first.
int SelectionMenu(ProcessingState& s, int item);

// SortOrderChoice: 1 call, 2 time, 3 file order, 4 graph, 0 for ESC.
int SortOrderChoice(ProcessingState& s);

// The band cycle 1 "160" .. 6 "10", 7 "Ong", 8 "All".
std::string BandCycleText(int bandIndex);
// The mode step 0 all, 1 CW, 2 SSB: the filter letter and the title text.
void SetModeStep(ProcessingState& s, int step);
// ChooseBandModeProcessing: editCode 0 and editText the band text, or editCode 1 and an empty
// text after ESC; modeFilter and modeText as last set.
void ChooseBandModeProcessing(ProcessingState& s);

}  // namespace processing
