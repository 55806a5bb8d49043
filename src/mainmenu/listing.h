// The listing of the contests of the data folder into temp\Dirfile.v08.
#pragma once

#include "mainmenu/state.h"

namespace mainmenu {

inline constexpr const char* kContestListFile = "temp\\Dirfile.v08";

// Writes one line per ".INF" entry of the data folder, in listing order. Never raises: a
// missing data folder gives an empty file, a failure leaves what was written so far.
void ListDataFolder(const MainMenuState& s);

}  // namespace mainmenu
