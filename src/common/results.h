// The score of a log, as the main menu and the log processing program show and print it: QSOs
// and multiplier QSOs per band, the points, and the continents and zones worked, tallied through
// the prefix index.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/prefix_index.h"

namespace common {

struct ResultTotals {
    std::array<int32_t, 11> qso{};    // per band-code digit 0..10
    std::array<int32_t, 11> multi{};  // multiplier QSOs per band-code digit
    int32_t multiTotal = 0;
    int32_t validTotal = 0;
    int64_t points = 0;
    int32_t recordCount = 0;
    std::array<int32_t, 11> continent{};  // 1 AF, 2 AZ, 3 NA, 4 ZA, 5 OC, 6 EU
    std::array<int32_t, 151> zone{};      // CQ zone v in slot v, ITU zone w in slot w + 40
    int32_t workedContinents = 0;
    int32_t workedCq = 0;
    int32_t workedItu = 0;
};

// The band rows in the order of the screen and the print file: label digit and band text.
struct BandRow {
    int digit;
    const char* band;
};
inline constexpr std::array<BandRow, 6> kBandRows{{
    {6, "160"}, {8, "80"}, {4, "40"}, {2, "20"}, {5, "15"}, {1, "10"}}};

// Both passes add the whole 41-byte records of `qsoRecords` to what `totals` holds and bring
// the figures made from the counters up to date, so a log is taken in blocks as well as whole
// (see QsoFile::ReadBlocks): memory stays the same whatever the file's size.
// Counts per band, the record count and the points.
void ComputeResultMainMenu(std::string_view qsoRecords, ResultTotals& totals);
// Continents and zones of every QSO, by the longest leading part (four to one characters) of
// its call that is an index key; then the worked continents and zones.
void TallyZonesMainMenu(std::string_view qsoRecords, const PrefixIndex& index,
                        ResultTotals& totals);

// The labels of the continents and of the worked counts: plain in the main menu's print, with
// dots in the log processing program's screens and print.
struct ResultLabels {
    std::array<const char*, 6> continents;  // AF, AZ, NA, ZA, OC, EU (16 characters each)
    std::array<const char*, 3> worked;      // lines 19-21 of the print (20 characters each)
    static const ResultLabels Plain;
    static const ResultLabels Dotted;
};

// The 50 lines of temp\Result, without line ends.
std::vector<std::string> ResultPrintLines(const ResultTotals& totals, const std::string& call,
                                          const std::string& title, const std::string& dateText,
                                          const std::string& timeText,
                                          const ResultLabels& labels = ResultLabels::Plain);

inline constexpr const char* kResultFile = "temp\\Result";
// Replaces temp\Result as a whole with the lines, each ended by CR LF.
void WriteResultFile(const std::vector<std::string>& lines);

// n right-aligned in a field of `width`, blank-filled; a wider number is written whole.
std::string RightAligned(int64_t n, size_t width, char fill = ' ');

}  // namespace common
