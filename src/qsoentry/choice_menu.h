// The choice menu behind ESC in the call field: nine items under one highlighted bar (work
// mode, clock, search, copy to a drive, result, base data, log processing, main menu), the
// manual on TAB; and the dispatch that carries the chosen item out.
#pragma once

#include <cstdint>

#include "qsoentry/state.h"

namespace qsoentry {

// Draws the logos, the station line and the items over the caller's box and lets the user pick.
// result: 1 to 9 the item chosen with Enter, 0 for ESC or F1, 10 for TAB (the manual).
void ShowChoiceMenu(EntryState& s, int16_t& result);

// The menu screen and the chosen item's action; the step that follows. Entered with the entry
// screen saved in page 2.
Step EntryChoiceMenuDispatch(EntryState& s);

// Names the QSO file and this program in temp\Intern.int and starts the export program.
[[noreturn]] void HandOffToExportEntry(EntryState& s);

}  // namespace qsoentry
