// The start-up of the main menu: first-run test, fonts, palette, colour preset, settings, the
// contest in work, and the main screen.
#pragma once

#include <string>

#include "mainmenu/state.h"

namespace mainmenu {

// Start-up steps 1 to 3; false when the settings program must run first (it was started).
void StartupFirstSteps(MainMenuState& s);
// Step 4 and 5: close button blocked, window shown.
void StartupWindowSteps(MainMenuState& s);
// Steps 6 to 25 (everything up to the drawing of the main screen).
void StartupRead(MainMenuState& s);

}  // namespace mainmenu
