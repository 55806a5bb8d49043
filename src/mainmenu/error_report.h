// The full-screen error report that ends the main menu.
#pragma once

#include <string>

#include "mainmenu/state.h"

namespace mainmenu {

void ShowErrorReport(MainMenuState& s, const std::string& numberText);

// Closes every file, shows the report, waits for a key and ends the program at once.
[[noreturn]] void MainMenuErrorHandler(MainMenuState& s, int number);

}  // namespace mainmenu
