// The submenu of the programs that keep the code lists.
#pragma once

#include "mainmenu/state.h"

namespace mainmenu {

// Starts the chosen program (this one ends) or returns to show the main menu screen again.
void HelpProgramsMenu(MainMenuState& s);

}  // namespace mainmenu
