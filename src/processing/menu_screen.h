// The main menu of the program on the main screen: the highlighted item with its explanation,
// keys, wheel, middle button and the clickable labels.
#pragma once

#include <string>

#include "processing/state.h"

namespace processing {

// The grey panel's lines for an item; `second` is empty for the two-line items 6 and 10.
struct MenuExplanation {
    std::string first, second, last;
};
MenuExplanation Explanation(ProcessingState& s, int item);

// Runs the menu until a choice: character 0 + (58 + item) for ENTER on items 0 to 9, F1 to F10
// as they come, ESC (also ENTER on item 10 and the back arrow), "R", "HELP" (TAB, H, the sun)
// or "I". "@" ends the program.
std::string ProcessingMenuScreen(ProcessingState& s);

}  // namespace processing
