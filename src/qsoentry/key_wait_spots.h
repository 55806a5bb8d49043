// The mouse buttons of the screens that wait through the key-or-click wait, per context word:
// each key label drawn on a screen ("[J]a", "[ENTER]", "[PgDn]", a back arrow ...) is also a
// button that gives the key it names, and a few areas (the edit box, the list lines, the choice
// menu's items) react to the wheel or the pointer. Checked in table order; the first that fires
// ends the wait. A word no table knows gives no buttons.
#pragma once

#include <string>
#include <vector>

#include "common/key_click_wait.h"

namespace qsoentry {

struct EntryState;

std::vector<common::HotSpot> KeyWaitSpots(EntryState& s, const std::string& word);

}  // namespace qsoentry
