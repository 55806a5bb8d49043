// The entry program's fixed texts (choice-menu items, column words, band grid), the entry panel
// at the bottom of the entry screen and the menu of search kinds.
#pragma once

#include <cstdint>

namespace qsoentry {

struct EntryState;

// EntryTexts 1..16 and BandGridRows 0, 1, 2, 4, 5, 6, 8.
void InitEntryTables(EntryState& s);

// The entry panel: column titles, the last QSO stored (row 19) and the one being entered
// (row 20). Leaves FontScreen and foreground 12.
void ShowEntryHeader(EntryState& s);

// The search-kind menu. item in: the item to start on (1..6, else 1); out: the item chosen
// with Enter (1 "Call prefix" .. 6 "Terug"), 0 after ESC or a back arrow.
void ChooseSearchField(EntryState& s, int16_t& item);

}  // namespace qsoentry
