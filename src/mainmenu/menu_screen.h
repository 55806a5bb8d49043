// The main screen and its menu: the highlight, the description panel and the wait for a choice.
#pragma once

#include <array>
#include <string>

#include "mainmenu/state.h"

namespace mainmenu {

// Results of MainMenuScreen besides the items 0..10.
inline constexpr int kResultHelp = 12;
inline constexpr int kResultFontSize = 20;
inline constexpr int kResultColour = 22;

// Draws the main screen (the last step of the start-up).
void DrawMainScreen(MainMenuState& s);

// Runs the menu until a choice; "@" ends the program through the normal end.
int MainMenuScreen(MainMenuState& s);

// The three description lines of an item (item 10 has two).
std::array<std::string, 3> ItemDescription(const MainMenuState& s, int item);

// The size text saved by F1 (-2) and F5 (+2): " n", limited to "15" and "50".
std::string NewFontSizeText(const std::string& sizeText, int step);

}  // namespace mainmenu
