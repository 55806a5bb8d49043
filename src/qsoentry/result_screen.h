// The result of the contest in work from inside the QSO entry program: the score screens on the
// shared engine, and their print.
#pragma once

#include "common/results.h"
#include "qsoentry/state.h"

namespace qsoentry {

// The counts of the log at QsoFilePath (read only, nothing created) and its continents and zones
// on the prefix index the start-up loaded.
common::ResultTotals ComputeResultEntry(EntryState& s);

// With every file closed: the screens until the user leaves or prints. The caller restarts.
void EntryResultScreen(EntryState& s);

// temp\Result written whole, handed to the text viewer, then 2 s.
void PrintResultEntry(EntryState& s, const common::ResultTotals& t);

}  // namespace qsoentry
