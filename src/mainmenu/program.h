// The main menu's step loop: start-up, menu, the screens behind the items, and the error report.
#pragma once

#include "mainmenu/state.h"

namespace mainmenu {

void RunMainMenu(MainMenuState& s);

}  // namespace mainmenu
