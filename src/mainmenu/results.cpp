/*
 * Counts a contest log from its raw record bytes and lays the outcome out as printable lines.
 * ComputeResultMainMenu fills the band counts and points, TallyZonesMainMenu the continents and
 * zones, using a PrefixZoneIndex built beforehand. Both add to the counters already in the same
 * ResultTotals, so it must start at zero for a fresh count. ResultPrintLines only reads the totals
 * and therefore comes last.
 */
#include "mainmenu/results.h"

#include <limits>

#include "mainmenu/contest_texts.h"
#include "platform/errors.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "platform/recordfile.h"

namespace mainmenu {
namespace {

// The 16-bit number read at offset 39 takes the last two of these 41 bytes.
constexpr int kQsoLength = 41;
constexpr size_t kIndexLength = 60;
// A record with this value counts as a QSO but not as a multiplier, just like one with 0.
constexpr int kSpecialMultiplier = 1000;

// Anything but a digit goes to slot 0, which the valid total leaves out.
int BandDigit(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

// The column counts from 1 and must not be 0, as the unsigned subtraction would wrap. Longer text
// is returned uncut.
std::string PadTo(std::string s, size_t column) {  // blanks up to column - 1
    if (s.size() < column - 1) s.append(column - 1 - s.size(), ' ');
    return s;
}

}  // namespace

// A number wider than the field is never cut: 12345 in width 4 keeps its five digits and pushes
// the rest of the line along.
std::string RightAligned(int64_t n, size_t width, char fill) {
    std::string digits = std::to_string(n);
    if (digits.size() >= width) return digits;
    return std::string(width - digits.size(), fill) + digits;
}

// Copies the fields out, so the bytes need not outlive the index. An incomplete record at the end
// is ignored: 130 bytes give two records.
PrefixZoneIndex::PrefixZoneIndex(std::string_view bytes) {
    size_t count = bytes.size() / kIndexLength;
    byKey_.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::string_view rec = bytes.substr(i * kIndexLength, kIndexLength);
        std::string key = TrimRight(std::string(rec.substr(0, 13)));
        if (key.empty()) continue;  // an empty key can never equal a part of a call
        // The first record of a key wins.
        byKey_.try_emplace(std::move(key), Zones{TrimRight(std::string(rec.substr(51, 3))),
                                                 std::string(rec.substr(54, 2)),
                                                 std::string(rec.substr(56, 2))});
    }
}

// The pointer refers to an entry inside the index and must not be used after the index is gone;
// nullptr means no such key.
const PrefixZoneIndex::Zones* PrefixZoneIndex::Find(const std::string& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &it->second;
}

void ComputeResultMainMenu(std::string_view qsoRecords, ResultTotals& t) {
    const int32_t count = platform::RecordCount(static_cast<int64_t>(qsoRecords.size()), kQsoLength);
    // Compared by subtraction, so the test itself cannot overflow as long as the count so far is
    // not negative.
    if (count > std::numeric_limits<int32_t>::max() - t.recordCount)
        throw platform::RunError(platform::err::Overflow);
    t.recordCount += count;
    for (int32_t i = 0; i < count; ++i) {
        std::string_view rec = qsoRecords.substr(static_cast<size_t>(i) * kQsoLength, kQsoLength);
        int d = BandDigit(rec[13]);
        ++t.qso[d];
        int m = platform::GetI16(rec, 39);
        if (m != 0 && m != kSpecialMultiplier) {
            ++t.multi[d];
            ++t.multiTotal;
        }
    }
    // Records in slots 0, 3, 7 and 9 stay out of this total.
    t.validTotal = t.qso[1] + t.qso[2] + t.qso[5] + t.qso[4] + t.qso[8] + t.qso[6];
    // Widened before multiplying: 50,000 times 50,000 is 2.5 billion, more than 32 signed bits can
    // hold.
    t.points = static_cast<int64_t>(t.validTotal) * t.multiTotal;
}

void TallyZonesMainMenu(std::string_view qsoRecords, const PrefixZoneIndex& index,
                        ResultTotals& t) {
    static const char* const kContinents[] = {"AF", "AZ", "NA", "ZA", "OC", "EU"};
    const size_t count = qsoRecords.size() / kQsoLength;
    for (size_t i = 0; i < count; ++i) {
        // The longest match wins: "ABCD" is tried first, then "ABC", "AB" and "A". Blanks at the
        // end drop off in the same way, since the keys are stored without them.
        std::string part(qsoRecords.substr(i * kQsoLength, 4));
        const PrefixZoneIndex::Zones* found = nullptr;
        while (!part.empty() && !(found = index.Find(part))) part.pop_back();
        if (!found) continue;
        for (int c = 0; c < 6; ++c) {
            if (found->continent == kContinents[c]) {
                // Slot 0 is not used, and the order of kContinents must match the labels in
                // ResultPrintLines.
                ++t.continent[c + 1];
                break;
            }
        }
        // Only real zone numbers count: a CQ zone above 40 would land among the ITU slots.
        double cq = platform::RoundHalfEven(platform::Val(found->cq));
        if (cq >= 1 && cq <= 40) ++t.zone[static_cast<int>(cq)];
        double itu = platform::RoundHalfEven(platform::Val(found->itu));
        // ITU zones follow the 40 CQ slots, so ITU zone 27 is counted in slot 67. The range is
        // tested before the conversion to int, so no outsize number is converted.
        if (itu >= 1 && itu <= 90) ++t.zone[static_cast<int>(itu) + 40];
    }
    // Set to zero first because they are derived anew from the slots, which do keep counts from
    // earlier calls.
    t.workedContinents = t.workedCq = t.workedItu = 0;
    for (int s = 1; s <= 6; ++s) t.workedContinents += t.continent[s] >= 1;
    for (int s = 1; s <= 40; ++s) t.workedCq += t.zone[s] >= 1;
    for (int s = 41; s <= 130; ++s) t.workedItu += t.zone[s] >= 1;
}

std::vector<std::string> ResultPrintLines(const ResultTotals& t, const std::string& call,
                                          const std::string& title, const std::string& dateText,
                                          const std::string& timeText) {
    static const char* const kBandLabels[] = {" 160   ", " 80    ", " 40    ",
                                              " 20    ", " 15    ", " 10    "};
    static const char* const kContinentLabels[] = {"AF Africa       ", "AZ Azie         ",
                                                   "NA Noord America", "ZA Zuid America ",
                                                   "OC Oceanie      ", "EU Europa       "};
    std::vector<std::string> lines;
    lines.push_back("");
    lines.push_back("");
    lines.push_back("             Resultaat contest  " + call + "  " + title);
    lines.push_back("");
    lines.push_back(" Band       QSO       Multi                 Continents        ");
    for (int r = 0; r < 6; ++r) {
        // The row order comes from kBandRows, and kBandLabels must follow it. The continent on the
        // same line has no link with the band; it only shares the row number.
        int d = kBandRows[r].digit;
        std::string line = kBandLabels[r] + RightAligned(t.qso[d], 7);
        // Label and count fill 14 places; padding to 17 makes the next field start at column 18.
        line = PadTo(line, 18) + RightAligned(t.multi[d], 7);
        line = PadTo(line, 37) + kContinentLabels[r] + RightAligned(t.continent[r + 1], 7);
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
    lines.push_back(" WAC Continenten    " + RightAligned(t.workedContinents, 7));
    lines.push_back(" CQ zone's          " + RightAligned(t.workedCq, 7));
    lines.push_back(" ITU zone's         " + RightAligned(t.workedItu, 7));
    lines.push_back("");
    lines.push_back("");
    lines.push_back("             CQ zone ");
    lines.push_back("");
    for (int i = 1; i <= 10; ++i) {
        std::string line;
        for (int j = 0; j <= 3; ++j) {
            // Zones run downwards: row 3 shows 3, 13, 23 and 33.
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
            // The printed number is the zone itself while the count comes from 40 slots further:
            // zone 21 reads slot 61.
            line += " " + RightAligned(z, 2) + RightAligned(t.zone[z + 40], 4) + " |";
        }
        lines.push_back(line);
    }
    lines.push_back("");
    // Keeps the first five characters, so "14:05:33" prints as "14:05"; a shorter text is used
    // whole.
    lines.push_back("Afdruk " + dateText + " " + timeText.substr(0, 5));
    return lines;
}

}  // namespace mainmenu
