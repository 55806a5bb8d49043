// The searches of the QSO entry program over the stored QSOs: the menu search (call prefix, call
// part, band and mode, time, multipliers) and the quick search from the call field (prefix,
// contained text, a band, "MULTI"). A search reads the log once, keeps one hit per passing
// test, puts the hits in key order in memory (the order the shared index sort gives, equal keys
// included) and writes them in one go as the search index temp\Inputdat.tmp, which the QSO list
// reads back entry by entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/qso_record.h"
#include "common/sort_file.h"

namespace qsoentry {

struct EntryState;

// Items of the search-kind menu.
enum SearchKind : int16_t {
    SearchKindNone = 0,  // ESC
    SearchKindPrefix = 1,
    SearchKindCallPart = 2,
    SearchKindBand = 3,
    SearchKindTime = 4,
    SearchKindMultipliers = 5,
    SearchKindBack = 6,
};

// SearchMode values the call field and the searches set.
inline constexpr int16_t kSearchPrefix = 0;
inline constexpr int16_t kSearchMultipliers = 1;
inline constexpr int16_t kSearchContained = 3;

// The time key of the time search: the time's value, with 2500 added when it lies before the
// contest's start time (so times after midnight sort after the evening), as four digits.
std::string TimeSortKey(std::string_view time, double startTimeValue);

// One menu search over the log. `text` is the typed text; for the band kind it is the band code
// of the chosen band text ("6", "8", ... "A" for "All", "O" for "Ong") and `modeFilter` is empty
// or the mode letter. Hits in file order, each keyed by the call (or, for a time that matches,
// by the time key); the first test that takes a QSO ends its turn.
std::vector<common::SortRecord> MenuSearchHits(const std::vector<common::QsoRecord>& qsos,
                                               int16_t kind, std::string_view text,
                                               std::string_view modeFilter,
                                               double startTimeValue);

// The quick search as the call field hands it over: the typed text and SearchMode (0 prefix,
// 3 contained text; "MULTI" turns it into the multiplier search). Only the texts "160", "80",
// "40", "20", "15" and "10" are bands; then `text` becomes the band code.
struct QuickSearch {
    std::string text;
    int16_t searchMode = kSearchPrefix;
    bool band = false;
    std::string bandText;  // the band as typed, for the title
    size_t length = 0;     // the length of the text as typed
};
QuickSearch PlanQuickSearch(std::string_view callInput, int16_t searchMode);
// Every test runs for every QSO and each that passes adds a hit keyed by the call, so a QSO can
// be listed twice.
std::vector<common::SortRecord> QuickSearchHits(const std::vector<common::QsoRecord>& qsos,
                                                const QuickSearch& search);

// The hits in key order (in place) and the bytes of the index that lists them.
std::string SortedSearchIndex(std::vector<common::SortRecord>& hits);
// Puts the hits in key order and makes them records 1, 2, ... of the search index (file 8,
// left open); shows the sort's waiting line first.
void WriteSearchIndex(EntryState& s, std::vector<common::SortRecord>& hits);
// The QSO record number of search-index entry n.
int32_t SearchIndexRecordNumber(int32_t entry);

}  // namespace qsoentry
