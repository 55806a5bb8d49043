// The search screens of the entry program: the menu search (kind menu, search text or band and
// mode chooser, "Niet gevonden"), the quick search of the call field's text ("Niet aanwezig")
// and the band and mode chooser. A search with hits goes on in the QSO list window.
#pragma once

#include "qsoentry/state.h"

namespace qsoentry {

// From its start (the kind menu). Left with ESC or "Terug": page 2 back, then SearchReturn.
Step SearchQsosEntry(EntryState& s);
// With CallInput, SearchMode and SearchTitle as the call field set them; nothing found: the
// entry screen (page 3 back).
Step QuickSearchEntry(EntryState& s);
// CallInput the band text ("160" .. "10", "All", "Ong"), ModeFilter; LastKey 0 Enter, 1 ESC.
void ChooseBandModeEntry(EntryState& s);

}  // namespace qsoentry
