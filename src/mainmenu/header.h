// The header of the main menu's screens: "Hoofdmenu", the call in Morse on row 24, the banner,
// the logos and the society-age line.
#pragma once

#include "mainmenu/state.h"

namespace mainmenu {

void DrawMainMenuHeader(MainMenuState& s);
void ShowCallsignMorseLine(MainMenuState& s);

}  // namespace mainmenu
