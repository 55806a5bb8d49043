// The results item: the figures of the contest in work on three screens, and their print.
#pragma once

#include "common/results.h"
#include "mainmenu/state.h"

namespace mainmenu {

// Computes the figures, shows the screens and returns when the user leaves or after a print.
void MainMenuResults(MainMenuState& s);

// Writes temp\Result and hands it to the text viewer.
void PrintResultMainMenu(MainMenuState& s, const common::ResultTotals& t);

}  // namespace mainmenu
