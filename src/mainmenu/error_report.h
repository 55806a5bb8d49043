// The full-screen error report that ends the main menu.
#pragma once

#include <string>

#include "mainmenu/state.h"

namespace mainmenu {

// `failedFile`: the file the error named (shown with its folder), "" for none.
void ShowErrorReport(MainMenuState& s, const std::string& numberText, const std::string& failedFile = {});

// Closes every file, shows the report, waits for a key and ends the program at once.
[[noreturn]] void MainMenuErrorHandler(MainMenuState& s, int number, const std::string& failedFile = {});

}  // namespace mainmenu
