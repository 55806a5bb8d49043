// Changing one stored QSO in a box over the current screen: workstation (in the categories with
// workstations), mode, band, call, received and sent reports, time and date, then "J". The
// record is read once when the edit begins; the rewrite goes ahead only while the file still
// holds that record at that number (see StoreEditedQso), and either way the program then reloads
// from its settings on.
#pragma once

#include <cstdint>

#include "platform/recordfile.h"
#include "qsoentry/state.h"

namespace qsoentry {

enum class EditEnd {
    Returned,  // left with ESC: the record untouched, back to the caller
    Reload,    // "J" (stored, or refused because the QSO changed meanwhile): go on at ReloadAfterEdit
};

// Edits record EditRecordNumber; EditFromList 1 when the list window calls. EditFromList is 0
// again whenever the edit ends.
EditEnd EditQsoEntry(EntryState& s);

// A record number taken from a list built on the QSO file `listFile`: false (after the
// "changed meanwhile" message) when the file there now is another one, whose numbers name
// other QSOs; the caller then reloads.
bool ListNumberStillValid(EntryState& s, const platform::FileIdentity& listFile);

// The help line that no QSO was stored because the record changed meanwhile (3 s, a key ends it).
void ShowChangedMeanwhile(EntryState& s);

}  // namespace qsoentry
