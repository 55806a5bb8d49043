// The listing of the contests of the data folder into temp\Dirfile.v08.
#pragma once

#include "mainmenu/state.h"

namespace mainmenu {

inline constexpr const char* kContestListFile = "temp\\Dirfile.v08";

// Writes one line per ".INF" entry of the data folder, in listing order. A missing data folder
// gives an empty file; a data folder that cannot be read raises its error (75 for no
// permission). A failure to write the file is not raised: the contest list copes with that.
void ListDataFolder(const MainMenuState& s);

}  // namespace mainmenu
