// The listing of the contests of the data folder into temp\Dirfile.v08.
#pragma once

#include <cstdint>

#include "mainmenu/state.h"

namespace mainmenu {

inline constexpr const char* kContestListFile = "temp\\Dirfile.v08";
// Lines of 14 bytes: this is room for some 75,000 contests. A larger file is not read.
inline constexpr int64_t kContestListMaxBytes = 1 << 20;

// Writes one line per ".INF" entry of the data folder, in listing order; an entry too large for a
// contest's settings line (common::BaseDataFileMaxBytes) is a damaged file and is left out. A missing data folder
// gives an empty file; a data folder that cannot be read raises its error (75 for no
// permission). A failure to write the file is not raised: the contest list copes with that.
void ListDataFolder(const MainMenuState& s);

}  // namespace mainmenu
