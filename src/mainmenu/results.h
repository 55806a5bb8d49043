// The figures of the results item: QSOs and multiplier QSOs per band, points, and the
// continents and zones worked, tallied through the prefix index.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mainmenu {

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

// The prefix index held in memory: the first record of every key, so a look-up costs a hash
// probe instead of a pass over the file.
class PrefixZoneIndex {
public:
    struct Zones {
        std::string continent;  // trailing blanks removed
        std::string cq;         // the two-character fields as stored
        std::string itu;
    };
    // `bytes`: the whole index file of 60-byte records (a short tail ignored).
    explicit PrefixZoneIndex(std::string_view bytes);
    const Zones* Find(const std::string& key) const;
    size_t Size() const { return byKey_.size(); }

private:
    std::unordered_map<std::string, Zones> byKey_;
};

// Both passes add the whole 41-byte records of `qsoRecords` to what `totals` holds and bring
// the figures made from the counters up to date, so a log is taken in blocks as well as whole
// (see QsoFile::ReadBlocks): memory stays the same whatever the file's size.
// Counts per band, the record count and the points.
void ComputeResultMainMenu(std::string_view qsoRecords, ResultTotals& totals);
// Continents and zones of every QSO, by the longest leading part (four to one characters) of
// its call that is an index key; then the worked continents and zones.
void TallyZonesMainMenu(std::string_view qsoRecords, const PrefixZoneIndex& index,
                        ResultTotals& totals);

// The 50 lines of temp\Result, without line ends.
std::vector<std::string> ResultPrintLines(const ResultTotals& totals, const std::string& call,
                                          const std::string& title, const std::string& dateText,
                                          const std::string& timeText);

// n right-aligned in a field of `width`, blank-filled; a wider number is written whole.
std::string RightAligned(int64_t n, size_t width, char fill = ' ');

}  // namespace mainmenu
