// The browser's pop-up "Bewerkingskeuze": the nine actions on the QSO under the cursor and on the
// list, chosen by their key, by the bar and ENTER, or with the mouse.
#pragma once

#include <string>

#include "processing/state.h"

namespace processing {

// The action code of a key typed in the menu (upper-cased key string) with the bar on `item`
// (0 .. 8): 10 search, 1 change, 2 multiplier, 3 delete, 4 mark, 5 print, 6 label file,
// 7 multiplier list, 8 back to the menu; 0 closed (ESC, SPACE), 20 the box's back arrow; -1 for a
// key that moves the bar (the new item in `item`).
int ActionMenuKey(int& item, const std::string& key);

// EditActionMenu: saves the screen in page 3 and draws over it (the caller puts it back);
// returns the action code.
int EditActionMenu(ProcessingState& s);

}  // namespace processing
