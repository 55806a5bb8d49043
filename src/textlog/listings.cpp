/*
 * Turns the records of one QSO file into plain-text tables. LogSectionsText walks through the
 * sections: SectionOrder filters and sorts them into a list of record numbers, SectionText cuts
 * that list into pages, and FormatListingLine renders each row. What passes between the steps is a
 * 1-based record number, so the order and the records given to SectionText must belong to the same
 * read. The text is returned as a string; no file is touched here.
 */
#include "textlog/listings.h"

#include <algorithm>

#include "common/contest_order.h"
#include "common/sort_file.h"
#include "platform/numtext.h"
#include "platform/textfile.h"

namespace textlog {

namespace {

constexpr int32_t kPageLines = 50;
const std::string kRule = " " + std::string(74, '-');
const std::string kColumnHead =
    "   Tijd  Call         Rstr    Rsts   Datum           Band            Mod Mtp";
const std::string kFormFeed = "\f";

// By the value of the band code: 0 for an invalid QSO, nothing for 3, 7 and 9.
const std::string& BandGrid(char code) {
    // Each non-empty grid is 25 characters wide, with the bands running from 160 on the left to 10
    // on the right. A changed entry must keep that width or the mode and multiplier columns shift.
    static const std::string kGrid[10] = {
        "|    O N G E L D I G    |", "|   |   |   |   |   | 10|", "|   |   |   | 20|   |   |", "",
        "|   |   | 40|   |   |   |", "|   |   |   |   | 15|   |", "|160|   |   |   |   |   |", "",
        "|   | 80|   |   |   |   |", ""};
    // Any character that is not a digit falls back to entry 0, so the index stays inside the
    // table.
    return kGrid[code >= '0' && code <= '9' ? code - '0' : 0];
}

// The band codes of sections 1 to 6.
constexpr char kSectionBand[] = {0, '6', '8', '4', '2', '5', '1'};
// Runs parallel to kSectionBand: section 3 has code '4' here paired with "40". The unused entry 0
// lets the section number serve as index directly.
const char* const kSectionBandText[] = {"", "160", "80", "40", "20", "15", "10"};

void Line(std::string& out, std::string_view text) {
    out += text;
    out += platform::LineEnd;
}

}  // namespace

MultiplierNames::MultiplierNames(const common::MultiplierList& list) {
    // Five blanks are added before the cut, so a short name is padded and a long one trimmed: "PA"
    // becomes "PA   ", "ABCDEFG" becomes "ABCDE".
    for (const common::MultiplierEntry& e : list.entries) names_[e.number] = (e.name + "     ").substr(0, 5);
}

std::string MultiplierNames::Of(int16_t number) const {
    if (number == 0) return std::string(5, ' ');
    const auto it = names_.find(number);
    return it == names_.end() ? std::string(5, ' ') : it->second;
}

std::string FormatListingLine(const common::QsoRecord& qso, const MultiplierNames& names) {
    using common::QsoField;
    // Offset 13 of the raw record holds the band code and offset 38 the mode. Only 'C' gives CW,
    // padded to three characters to line up with SSB.
    const std::string_view raw = qso.Bytes();
    return qso.Get(QsoField::Time) + "|" + qso.Get(QsoField::Call) + "|" + qso.Get(QsoField::Received) + "|" +
           qso.Get(QsoField::Sent) + "|" + qso.Get(QsoField::Date) + " " + BandGrid(raw[13]) +
           (raw[38] == 'C' ? "CW " : "SSB") + "|" + names.Of(qso.Multiplier());
}

std::string SectionName(int section) {
    if (section == 0) return "Totaal";
    if (section == 7) return "Multipliers";
    // The table is indexed without a check, so the section must lie in 0 to 7.
    return std::string(kSectionBandText[section]) + " m band";
}

std::vector<int32_t> SectionOrder(int section, const std::vector<common::QsoRecord>& records,
                                  std::string_view startTime, const MultiplierNames& names) {
    std::vector<common::SortRecord> index;
    for (size_t i = 0; i < records.size(); ++i) {
        const common::QsoRecord& q = records[i];
        std::string key;
        if (section == 7) {
            if (!q.IsMultiplierQso()) continue;
            key = names.Of(q.Multiplier());
            // Leading blanks are dropped so that the name sorts by its first letter. For a name of
            // five blanks the search gives npos and the whole key is erased, leaving an empty key.
            key.erase(0, key.find_first_not_of(' '));
        } else {
            // Section 0 skips the band test, so a QSO with an invalid band code still appears
            // under "Totaal" though it matches none of the band sections.
            if (section != 0 && q.Bytes()[13] != kSectionBand[section]) continue;
            key = common::QsoTimeKey(q.Get(common::QsoField::Time), startTime);
        }
        // The number comes from the position in records, not in the index: with band codes 8, 6, 8
        // the 80 m section gets records 1 and 3.
        index.push_back({common::SortKey(key), static_cast<int32_t>(i + 1)});
    }
    // The index file's sort done in memory: the same gaps and exchanges, so equal keys come in
    // the order the listings have always shown them.
    common::ShellSortRecords(index);
    std::vector<int32_t> order;
    order.reserve(index.size());
    for (const common::SortRecord& r : index) order.push_back(r.recordNumber);
    return order;
}

std::string SectionText(const std::string& name, const std::vector<int32_t>& order,
                        const std::vector<common::QsoRecord>& records, const MultiplierNames& names,
                        const ListingLayout& layout) {
    using platform::NumberText;
    std::string out;
    const int32_t n = static_cast<int32_t>(order.size());
    if (n == 0) return out;
    // Rounds up without a page too many: 50 QSOs give 1 page, 51 give 2, 120 give 3.
    const int32_t pages = (n - 1) / kPageLines + 1;
    int32_t footer = 0;
    for (int32_t page = 1, first = 1;; ++page) {
        // With 120 QSOs the pages cover 1-50, 51-100 and 101-120. Without page breaks the first
        // page already reaches n and the loop ends after one pass.
        const int32_t last = layout.pageBreaks ? std::min(first + kPageLines - 1, n) : n;
        const std::string who = layout.pageBreaks
                                    ? "  " + layout.stationCall + " Pag" + NumberText(page) + "-" + NumberText(pages)
                                    : "  " + layout.stationCall + "  ";
        Line(out, " " + who + "Log: " + name + ". Log" + NumberText(first) + "-" + NumberText(last) + " Tot." +
                      NumberText(n));
        Line(out, kRule);
        Line(out, kColumnHead);
        Line(out, kRule);
        for (int32_t i = first; i <= last; ++i) {
            const common::QsoRecord& q = records[static_cast<size_t>(order[static_cast<size_t>(i - 1)] - 1)];
            Line(out, "   " + FormatListingLine(q, names));
            // Counts over the whole section, not per page, since the total is printed once after
            // the last page.
            if (q.Multiplier() != 0) ++footer;
        }
        Line(out, kRule);
        // Leaving before the form feed keeps the multiplier total on the last page; the closing
        // feed after the loop then ends that page.
        if (last >= n) break;
        first = last + 1;
        Line(out, kFormFeed);
    }
    if (footer > 0) Line(out, "   Multipliers:" + NumberText(footer));
    Line(out, kFormFeed);
    return out;
}

std::string LogSectionsText(const std::vector<common::QsoRecord>& records, std::string_view startTime,
                            const MultiplierNames& names, const ListingLayout& layout) {
    std::string out;
    for (int section = 0; section < kSectionCount; ++section)
        out += SectionText(SectionName(section), SectionOrder(section, records, startTime, names), records,
                           names, layout);
    return out;
}

}  // namespace textlog
