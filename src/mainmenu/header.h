// The header of the main menu's screens: "Hoofdmenu", the call in Morse on row 24, the banner,
// the logos and the society-age line.
#pragma once

#include "mainmenu/state.h"

namespace mainmenu {

void DrawMainMenuHeader(MainMenuState& s);
void ShowCallsignMorseLine(MainMenuState& s);

// A logo file of the program folder stretched over a rectangle whose corner and size are given
// in cells (left and top counted from 0); a missing file is skipped.
void DrawLogo(const common::ScreenContext& ctx, const char* file, double left, double top,
              double width, double height);

}  // namespace mainmenu
