// The duplicate check's screens: start-up and title screen, scan, count screen, listing,
// action menu with its print file, the error screen and the way back.
#pragma once

#include "dupecheck/state.h"

namespace dupecheck {

// Start-up up to the search panel: screen and palette, colour preset, window title (from
// there on errors go to the error screen), settings, contest in work, title screen.
void DupCheckSetup(DupCheckState& s);
// Reads the log once (a missing log counts 0 and is not created) and fills the call list.
void ScanDuplicates(DupCheckState& s);
// The count screen; D = 0 waits for a key and goes back to log processing.
Step ShowDuplicateCount(DupCheckState& s);
// The calls, six a row, four rows a page, with the page prompt.
void ListDuplicateCalls(DupCheckState& s);
// The action menu and its keys.
Step DuplicateActionMenu(DupCheckState& s);
// temp\dubcall for the text viewer.
void PrintDuplicateCalls(DupCheckState& s);

// The panel of the removal's notices: first line at row 17, column 27 in 15 on 0, second at
// row 19 in 11 on 0 (then `name` in 14), help line, a key.
void ShowNotice(DupCheckState& s, const std::string& first, const std::string& second,
                const std::string& name = {});

// After a key: back to the count and the menu once the duplicates were listed, else the end.
Step DupCheckErrorScreen(DupCheckState& s);
[[noreturn]] void ReturnToProcessing(DupCheckState& s);

}  // namespace dupecheck
