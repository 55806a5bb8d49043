// The contest list: choose a contest of the data folder to open it or to delete it.
#pragma once

#include <string>
#include <vector>

#include "mainmenu/state.h"

namespace mainmenu {

// Runs the list; returns the step that follows (the main screen after ESC, the full re-entry of
// the start-up after opening a contest or when there is none).
Step OpenContest(MainMenuState& s);

// Deletes the files of a contest in the data folder (the .INF last). Returns the files that
// could not be deleted.
std::vector<std::string> DeleteContestFiles(const MainMenuState& s, const std::string& name);

}  // namespace mainmenu
