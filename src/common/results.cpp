/*
 * Tallies 41-byte QSO records into ResultTotals and lays the totals out as a printed page.
 * ComputeResultMainMenu fills the band counts and points, TallyZonesMainMenu the continents and
 * zones; they touch separate counters, so either may run first. Each block passed in must start on
 * a record boundary, since a short tail is not counted. ResultPrintLines only formats, so both
 * passes must be done before it, and WriteResultFile then stores its lines.
 */
#include "common/results.h"

#include <limits>

#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "platform/recordfile.h"

namespace common {
namespace {

constexpr int kQsoLength = 41;
constexpr int kSpecialMultiplier = 1000;

// Any character that is no digit is counted under 0, a digit without a band row.
int BandDigit(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

// Columns count from 1, so column must be at least 1. PadTo(s, 18) fills s to 17 characters; a
// longer text is left as it is.
std::string PadTo(std::string s, size_t column) {  // blanks up to column - 1
    if (s.size() < column - 1) s.append(column - 1 - s.size(), ' ');
    return s;
}

}  // namespace

// For example, 45 in width 5 with '.' gives "...45".
std::string RightAligned(int64_t n, size_t width, char fill) {
    std::string digits = std::to_string(n);
    if (digits.size() >= width) return digits;
    return std::string(width - digits.size(), fill) + digits;
}

void ComputeResultMainMenu(std::string_view qsoRecords, ResultTotals& t) {
    const int32_t count = platform::RecordCount(static_cast<int64_t>(qsoRecords.size()), kQsoLength);
    // Compared with the room left, because the sum itself could overflow. It throws before any
    // counter has changed.
    if (count > std::numeric_limits<int32_t>::max() - t.recordCount)
        throw platform::RunError(platform::err::Overflow);
    t.recordCount += count;
    for (int32_t i = 0; i < count; ++i) {
        std::string_view rec = qsoRecords.substr(static_cast<size_t>(i) * kQsoLength, kQsoLength);
        int d = BandDigit(rec[13]);
        ++t.qso[d];
        int m = platform::GetI16(rec, 39);
        // A value of 0 or 1000 adds nothing to the multiplier counts, though the QSO has already
        // been counted for its band.
        if (m != 0 && m != kSpecialMultiplier) {
            ++t.multi[d];
            ++t.multiTotal;
        }
    }
    // Only the six digits of kBandRows add up here. A QSO under another digit stays in recordCount
    // but earns no place in the valid total.
    t.validTotal = t.qso[1] + t.qso[2] + t.qso[5] + t.qso[4] + t.qso[8] + t.qso[6];
    // Widened before multiplying: 100000 QSOs times 30000 multipliers is 3000000000, too large for
    // 32 bits.
    t.points = static_cast<int64_t>(t.validTotal) * t.multiTotal;
}

// Looks up the first 13 bytes of each record, the call, in the index. A call without an entry adds
// to no continent or zone.
void TallyZonesMainMenu(std::string_view qsoRecords, const PrefixIndex& index,
                        ResultTotals& t) {
    static const char* const kContinents[] = {"AF", "AZ", "NA", "ZA", "OC", "EU"};
    const size_t count = qsoRecords.size() / kQsoLength;
    for (size_t i = 0; i < count; ++i) {
        const PrefixEntry* found = index.FindLongestPrefix(qsoRecords.substr(i * kQsoLength, 13), 4);
        if (!found) continue;
        const std::string continent = found->Continent();
        // The place in kContinents gives the slot: "EU" at index 5 counts in slot 6. An unknown
        // code adds to no continent, but its zones are still taken.
        for (int c = 0; c < 6; ++c) {
            if (continent == kContinents[c]) {
                ++t.continent[c + 1];
                break;
            }
        }
        // Only real zone numbers count: a CQ zone above 40 would land among the ITU slots.
        if (auto cq = platform::WholeNumber(platform::Val(found->CqZone()), 1, 40)) ++t.zone[*cq];
        // ITU zone 27 counts in slot 67, and zone 90 in slot 130, the last one used.
        if (auto itu = platform::WholeNumber(platform::Val(found->ItuZone()), 1, 90)) ++t.zone[*itu + 40];
    }
    // The worked figures are counted afresh from all slots. Without the reset, a second block
    // would count the same zones again.
    t.workedContinents = t.workedCq = t.workedItu = 0;
    for (int s = 1; s <= 6; ++s) t.workedContinents += t.continent[s] >= 1;
    for (int s = 1; s <= 40; ++s) t.workedCq += t.zone[s] >= 1;
    for (int s = 41; s <= 130; ++s) t.workedItu += t.zone[s] >= 1;
}

const ResultLabels ResultLabels::Plain{
    {"AF Africa       ", "AZ Azie         ", "NA Noord America", "ZA Zuid America ", "OC Oceanie      ",
     "EU Europa       "},
    {" WAC Continenten    ", " CQ zone's          ", " ITU zone's         "}};
const ResultLabels ResultLabels::Dotted{
    {"AF Africa ......", "AZ Azie ........", "NA Noord America", "ZA Zuid America.", "OC Oceanie .....",
     "EU Europa ......"},
    {" WAC Continenten ...", " CQ zone's .........", " ITU zone's ........"}};

std::vector<std::string> ResultPrintLines(const ResultTotals& t, const std::string& call,
                                          const std::string& title, const std::string& dateText,
                                          const std::string& timeText, const ResultLabels& labels) {
    static const char* const kBandLabels[] = {" 160   ", " 80    ", " 40    ",
                                              " 20    ", " 15    ", " 10    "};
    std::vector<std::string> lines;
    lines.push_back("");
    lines.push_back("");
    lines.push_back("             Resultaat contest  " + call + "  " + title);
    lines.push_back("");
    lines.push_back(" Band       QSO       Multi                 Continents        ");
    for (int r = 0; r < 6; ++r) {
        int d = kBandRows[r].digit;
        // Label and count fill columns 1 to 14, the multipliers start at column 18 and the
        // continent label at column 37.
        std::string line = kBandLabels[r] + RightAligned(t.qso[d], 7);
        line = PadTo(line, 18) + RightAligned(t.multi[d], 7);
        // Band and continent share a line only to save room: row r shows continent slot r + 1,
        // whatever the band.
        line = PadTo(line, 37) + labels.continents[r] + RightAligned(t.continent[r + 1], 7);
        lines.push_back(line);
    }
    lines.push_back(PadTo(" Totaal" + RightAligned(t.validTotal, 7), 18) +
                    RightAligned(t.multiTotal, 7));
    lines.push_back("");
    lines.push_back(PadTo("Wedstrijdpunten: ", 20) + RightAligned(t.points, 7));
    lines.push_back("");
    lines.push_back("");
    lines.push_back("       Gewerkte zones ");
    lines.push_back("");
    lines.push_back(labels.worked[0] + RightAligned(t.workedContinents, 7));
    lines.push_back(labels.worked[1] + RightAligned(t.workedCq, 7));
    lines.push_back(labels.worked[2] + RightAligned(t.workedItu, 7));
    lines.push_back("");
    lines.push_back("");
    lines.push_back("             CQ zone ");
    lines.push_back("");
    for (int i = 1; i <= 10; ++i) {
        std::string line;
        for (int j = 0; j <= 3; ++j) {
            // Zones run down the columns, so the third line holds 3, 13, 23 and 33.
            int z = i + 10 * j;
            line += " " + RightAligned(z, 2) + " " + RightAligned(t.zone[z], 4) + " |";
        }
        lines.push_back(line);
    }
    lines.push_back("");
    lines.push_back("                                     ITU zone ");
    lines.push_back("");
    for (int i = 1; i <= 10; ++i) {
        std::string line;
        for (int j = 0; j <= 8; ++j) {
            int z = i + 10 * j;
            line += " " + RightAligned(z, 2) + RightAligned(t.zone[z + 40], 4) + " |";
        }
        lines.push_back(line);
    }
    lines.push_back("");
    // Keeps hours and minutes: "14:05:33" becomes "14:05".
    lines.push_back("Afdruk " + dateText + " " + timeText.substr(0, 5));
    return lines;
}

void WriteResultFile(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    platform::WriteWholeFile(kResultFile, bytes);
}

}  // namespace common
