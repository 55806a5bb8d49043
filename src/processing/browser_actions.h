// The browser's actions that open screens of their own: change, delete, print and export, the
// label file and the multiplier list, and the time graph of a selection. Each takes the state as
// the browser leaves it (the screen saved in page 3, the cursor's entry in s.browse) and returns
// the step the program goes on with.
#pragma once

#include <string>

#include "processing/state.h"

namespace processing {

// "W", F12 or action 1: change the QSO under the cursor. Goes on at BrowseRows (or the main
// screen after a refusal on a replaced file).
Step BrowseEditQso(ProcessingState& s);
// "V" or action 3: delete the QSO under the cursor. A confirmed deletion starts the program
// over (Step::FullStart); a cancelled one goes on at BrowseHeading.
Step BrowseDeleteQso(ProcessingState& s);
// F10 or action 5: print or save the list.
Step BrowsePrintSelection(ProcessingState& s);
// "E" or action 6: the label file (the screen is saved in page 6 first).
Step BrowseLabelFile(ProcessingState& s);
// "L", "M" or action 7: the multiplier list with countries and zones; then BrowseFull.
Step BrowseMultiplierList(ProcessingState& s);

// The time graph of the selection just made (s.counts). Returns its last key, upper-cased:
// "S" goes on to the list, anything else back to the selection menu.
std::string DrawTimeGraph(ProcessingState& s);

}  // namespace processing
