// The ways a list is made: "QSO's zien", the call search, the selection menu with its nine kinds
// and the zones and province selection; and the common end that shows the list or says that
// nothing was found.
#pragma once

#include <string>
#include <vector>

#include "common/qso_record.h"
#include "processing/state.h"

namespace processing {

// The scans without a screen: each adds the QSOs it takes to the list begun on `records`.
// Kind 1: call begins with the prefix, band code with bandFilter, mode with modeFilter.
// Kinds 3 and 4: band code "A" every QSO, "O" those whose band reads as 0, else that band (kind 4
// without multiplier 0); the mode when modeFilter is set. Kind 5: QSOs with a multiplier. Kind 6:
// time begins with `text`. Kind 7 with serial numbers, 8 workstation, 9 marked.
void ScanSelection(ProcessingState& s, const std::vector<common::QsoRecord>& records, int kind,
                   const std::string& text);
// The call search: `text` anywhere in the call field, only searchModeLetter while the filter is on.
void ScanCallSearch(ProcessingState& s, const std::vector<common::QsoRecord>& records, const std::string& text);
// Zone kinds 0-2: the QSOs whose prefix (first 5 .. 1 characters) has the zone `zoneText`
// ("00" + typed, last two); the province (3): received field contains the text.
void ScanZones(ProcessingState& s, const std::vector<common::QsoRecord>& records, const std::string& text);

// The current list made anew from the log as it stands now, by the selection that made it (its
// filters, keys and order as they were then); the page kept where the list still reaches it.
void RemakeList(ProcessingState& s);

// The steps ListAll, CallSearch, CallSearchScan, Selection and ZoneSelection.
Step ListStep(ProcessingState& s, Step step);

}  // namespace processing
