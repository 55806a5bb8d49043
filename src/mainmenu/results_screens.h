// The results item: the figures of the contest in work on three screens, and their print.
#pragma once

#include "mainmenu/results.h"
#include "mainmenu/state.h"

namespace mainmenu {

inline constexpr const char* kResultFile = "temp\\Result";

// Computes the figures, shows the screens and returns when the user leaves or after a print.
void MainMenuResults(MainMenuState& s);

// Writes temp\Result and hands it to the text viewer.
void PrintResultMainMenu(MainMenuState& s, const ResultTotals& t);

}  // namespace mainmenu
