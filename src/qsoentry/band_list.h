// The band list at the top of the entry screen: the QSOs already logged on the current band and
// mode, 35 to a page, newest page first, backed by temp\listrec.tmp (12-byte records: 8 zero
// bytes, the 32-bit QSO record number, so a log of any size keeps its list); and the QSO panel
// of one of them. Also the reset of the search index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/qso_record.h"

namespace qsoentry {

struct EntryState;

inline constexpr const char* kBandListFile = "temp\\listrec.tmp";
inline constexpr int kBandListRecordLength = 12;
inline constexpr int kBandListPage = 35;

// The band code of an entry-screen band text ("10" .. "160", trailing blanks allowed); ""
// for any other text.
std::string BandListCode(std::string_view bandText);

// Record numbers (from 1) of the QSOs with that band code and mode letter, in file order.
std::vector<int32_t> BandListOf(const std::vector<common::QsoRecord>& qsos,
                                std::string_view bandCode, char modeLetter);

// The entries a display shows. command 0: the newest page; 1: one page towards the oldest;
// 2: one page towards the newest; any other: the same page. `top` (the last entry shown) is
// kept between displays and clamped to the list, so a list that shrank shows its own end.
// `first` is as the count line shows it (0 for an empty list).
struct BandListWindow {
    int32_t first = 0;
    int32_t last = 0;
};
BandListWindow PageBandList(int32_t& top, int32_t count, int command);

// The count line: " 1-35. Totaal 120" and seven blanks.
std::string BandListCountLine(const BandListWindow& window, int32_t count);

// Rebuilds temp\listrec.tmp for the band of QsoFields 2 and CurrentModeText from the log tables
// brought up to date (their Records() are those the numbers point into); returns its record
// numbers.
std::vector<int32_t> BuildBandList(EntryState& s);

// The QSO number of band-list entry n (from 1) of temp\listrec.tmp as the last build wrote it.
int32_t BandListRecordNumber(int32_t entry);

// Draws the band list (or, while a QSO panel is to be taken away, only puts back the screen
// under it).
void ShowBandList(EntryState& s, int command);

// The panel of band-list entry `entry` over the band list, with its DX box; the screen under it
// is kept in page 19. QsoFields 1-6 stay as they were.
void ShowLastQsoPanel(EntryState& s, int32_t entry);

// Empties the search index temp\Inputdat.tmp and leaves it open as file 8.
void ResetSearchIndex(EntryState& s);

}  // namespace qsoentry
