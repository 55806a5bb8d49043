// The QSO list browser: the current list 18 rows a page, the info panel of the QSO under the
// cursor, and every action on that QSO or on the list.
#pragma once

#include <string>

#include "processing/state.h"

namespace processing {

inline constexpr int kBrowseRows = 18;

// --- The page ---------------------------------------------------------------------------------
// BrowsePagePoint's arithmetic: the first entry at least 1, the last 17 further, at most `count`.
void RecomputePage(BrowsePosition& p, int32_t count);
// BrowseRowsPoint's clamp: the cursor on a row that shows an entry.
void ClampCursor(BrowsePosition& p);
// The moves of the browser's keys on the page (upper-cased key strings: PgDn, PgUp, Up, End,
// Home, "+", "-", the digits "1" to "9", and Down for every other key). Returns false for a key
// that is not a move.
bool ApplyBrowseMove(BrowsePosition& p, int32_t count, const std::string& key);

// --- The QSO under the cursor -------------------------------------------------------------------
// LoadCursorQso: reads the QSO of the cursor's entry for an update into s.cursorSnapshot, the
// buffer and the fields (qsoRecordNumber set). False, with nothing read, when the QSO file is no
// longer the one the list was built from (compacted or replaced meanwhile): the caller then
// shows that with ShowChangedMeanwhile and goes to the main screen.
bool LoadCursorQso(ProcessingState& s);

// The guarded write's refusal on the help line: " QSO is intussen door een ander werkstation
// gewijzigd. Niets opgeslagen. " for 3 s (a key ends it). Returns where to go on: the page of the
// browser, or the main screen when the file is no longer the list's.
Step ShowChangedMeanwhile(ProcessingState& s);

// After a QSO of the list was changed (an edit, a multiplier chosen): the info panel again, its
// band and multiplier counts those of the list as the log now stands.
void RedrawListCounts(ProcessingState& s);

// --- Rows ---------------------------------------------------------------------------------------
// The row of a QSO as the browser shows it from its second column: call, time, reports, date,
// band strip, mode, zone (looked up when `lookUpZone`, else blank), multiplier name, workstation.
std::string QsoRowText(ProcessingState& s, const common::QsoRecord& q, bool lookUpZone);

// The key loop on the page drawn and the dispatch of the key.
Step BrowseKeys(ProcessingState& s);

// --- Steps --------------------------------------------------------------------------------------
// BrowseFull, BrowsePage, BrowseHeading and BrowseRows.
Step BrowseStep(ProcessingState& s, Step step);

}  // namespace processing
