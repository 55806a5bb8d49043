// The QSO list window: search hits, the band list or every QSO, twenty to a page, with the
// highlighted QSO's details, paging by keys, digits and wheel, the edit of the highlighted QSO
// and the way back to the search menu or the entry screen.
#pragma once

#include <cstdint>

#include "qsoentry/state.h"

namespace qsoentry {

// From the window stage, with ListSource, ListCount, ListTop, ListCursor, ListAllOrChoice,
// BandRestorePending and SearchTitle as the search or F12 set them. Returns where the program
// goes when the window is left.
Step QsoListWindowEntry(EntryState& s);

// F12 from the call field: the band list of the current band and mode on its last page with its
// last QSO lit; the entry screen when that list is empty.
Step OpenBandListWindow(EntryState& s);

// The lines of the page from ListTop with the highlight on ListCursor, the position, scroll mark
// and count, and the lit QSO's details with its look-up.
void ShowListLines(EntryState& s);

// The QSO record number of entry n of the list.
int32_t ListRecordNumber(EntryState& s, int32_t entry);

}  // namespace qsoentry
