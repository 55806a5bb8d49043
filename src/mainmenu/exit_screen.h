// The farewell panel shown when the user ends the main menu.
#pragma once

#include "mainmenu/state.h"

namespace mainmenu {

[[noreturn]] void ExitScreen(MainMenuState& s);

}  // namespace mainmenu
