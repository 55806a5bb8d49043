// The main screen: frames, header, the contest block and the menu items in their panel.
#pragma once

#include <string>

#include "processing/state.h"

namespace processing {

// Colour of a menu item on the black panel (items 0 to 10).
int MenuItemColour(int item);
// "15.10.2019" of "151019": day, month and "20" before the year, whatever the digits are.
std::string ContestDateText(const std::string& ddmmyy);
// The 18-character text of the category's record in Inifiles\Cabrill3.ini (codes compared
// whole, without trailing blanks); empty when there is none.
std::string CategoryTextOf(const std::string& categoryCode);

// The title, the call in Morse on row 24, the banner, the logos and the society-age line.
void DrawProcessingHeader(ProcessingState& s);
// Draws the main screen (page 2 keeps it without the contest block) and puts the error screen
// in force.
void ProcessingMainScreen(ProcessingState& s);

}  // namespace processing
