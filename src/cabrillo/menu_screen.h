// The menu panel: six items chosen with the keys or a double click, the version label, the
// back arrows and the colour heart.
#pragma once

#include <string>

#include "cabrillo/state.h"

namespace cabrillo {

// "I", "B", "W", "CAT", "O", "X" (the version switch) or ESC.
std::string CabrilloMenuScreen(CabrilloState& s);

// The 32-column item texts (item 3 names the version of the flag).
std::string MenuItemText(int item, int16_t versionFlag);

// The selection after a key that neither chooses nor leaves: Up moves one item up (from 1 to
// 6), every other key one down (from 6 to 1).
int NextSelection(int selection, bool up);

// The logos of the menu and the sending-instructions screen, where their files exist.
void DrawLogos(CabrilloState& s);

}  // namespace cabrillo
