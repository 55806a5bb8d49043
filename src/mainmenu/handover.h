// Handing control to another program: the font size and window position are saved first, so
// the next program opens at the same size and place.
#pragma once

#include <string>

#include "mainmenu/state.h"

namespace mainmenu {

void SaveWindowPositionMainMenu(const MainMenuState& s);

// Saves the window position and starts the program (this one ends; a missing program raises 53).
[[noreturn]] void HandOver(const MainMenuState& s, const std::string& program,
                           const std::string& word = {});

// Makes the chosen contest the contest in work: its .INF replaces Werkfile.ini in one step.
// A missing .INF leaves Werkfile.ini as it was.
void OpenChosenContest(const MainMenuState& s, const std::string& contestName);

}  // namespace mainmenu
