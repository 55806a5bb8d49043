/*
 * Turns the multiplier numbers of a list into name records, lays out the printed list as text, and
 * works out which rows the list box shows. Apart from WriteMultiplierNameFiles, the functions
 * return their results and write no files. Rows for the print arrive one by one through rowAt, in
 * ascending order from 1. In the list box, MultiplierFirstRowAfter handles the key and may give a
 * row outside the list, which MultiplierPagePass then brings into range.
 */
#include "processing/multiplier_list_data.h"

#include <unordered_set>

#include "common/record_text.h"
#include "platform/fileops.h"
#include "platform/numtext.h"

namespace processing {

namespace {

std::string Left(std::string_view text, size_t n) { return std::string(text.substr(0, n)); }

std::string RightAlignedText(std::string_view text, size_t width) {
    return text.size() >= width ? std::string(text) : std::string(width - text.size(), ' ') + std::string(text);
}

void AddLine(std::string& out, std::string_view line) {
    out += line;
    out += "\r\n";
}

}  // namespace

MultiplierNames BuildMultiplierNames(const std::vector<int16_t>& listMultipliers,
                                     const std::vector<common::MultiplierEntry>& entries) {
    MultiplierNames names;
    std::unordered_set<std::string> seen;
    for (int16_t number : listMultipliers) {
        // Skipped before the count, so the length of all stays 4 times multiplierQsos.
        if (number < 1) continue;
        ++names.multiplierQsos;
        std::string name(kNameRecordLength, ' ');
        for (const auto& e : entries)  // of several entries with the number, the last
            if (e.number == number) name = common::PadText(e.name, kNameRecordLength);
        names.all += name;
        // insert reports true just the first time: PA, DL, PA puts three records in all and two in
        // distinct.
        if (seen.insert(name).second) names.distinct += name;
    }
    return names;
}

void WriteMultiplierNameFiles(const MultiplierNames& names) {
    platform::WriteWholeFile(kMultiplierNamesFile, names.all);
    platform::WriteWholeFile(kDistinctNamesFile, names.distinct);
}

std::string MultiplierViewHead(bool multiplierView) { return multiplierView ? " Multi" : "Call  "; }

std::string MultiplierPrintTotal(bool multiplierView, int32_t rows, int32_t multiplierQsos) {
    if (!multiplierView) return platform::Str(rows) + " calls";
    // Str brings the leading blank that parts the total from "Totaal" in the page line; to_string
    // adds none inside the brackets.
    return platform::Str(rows) + "(" + std::to_string(multiplierQsos) + ") multipliers";
}

std::string MultiplierPrintLine(const MultiplierListRow& row) {
    // A continent "0" is the index's way of saying none.
    const std::string continent =
        common::TrimTrailingBlanks(row.continent) == "0" ? "" : row.continent;
    // Cut at 14, a call of 7 or more characters fills the width, while a six-character multiplier
    // item gives 13. The other columns add 33, 7 and 18, which makes 72 for the full line.
    std::string line = Left("  " + row.item + std::string(5, ' '), 14);
    line += Left(" " + row.country + std::string(33, ' '), 33);
    line += RightAlignedText(common::TrimTrailingBlanks(row.bearing), 5) + "  ";
    for (const std::string* zone : {&continent, &row.cqZone, &row.ituZone})
        line += Left("  " + *zone + std::string(4, ' '), 6);
    return line;
}

std::string MultiplierPrintText(bool multiplierView, int32_t rows, int32_t multiplierQsos,
                                const std::function<MultiplierListRow(int32_t row)>& rowAt) {
    using platform::NumberText;
    const std::string total = MultiplierPrintTotal(multiplierView, rows, multiplierQsos);
    const std::string headLine = MultiplierViewHead(multiplierView) +
                                 "            Land                      Ant.hoek   WAC   CQ    ITU ";
    const std::string dashes(74, '-');
    int32_t page = 0;
    auto header = [&](std::string& out) {
        AddLine(out, "");
        AddLine(out, " " + headLine);
        AddLine(out, dashes);
    };
    // The foot names the row reached, never past the last.
    auto footer = [&](std::string& out, int32_t row) {
        ++page;
        AddLine(out, dashes);
        // For 60 rows there are 60 / 50 + 1 = 2 pages, and page 2 starts at 2 * 50 - 49 = 51. The
        // last footer gets row 61, one past the end, which min brings back to 60.
        AddLine(out, " Blz.:" + NumberText(page) + "-" + NumberText(rows / 50 + 1) + " Totaal" +
                         total + ". " + NumberText(static_cast<int64_t>(page) * 50 - 49) + "-" +
                         NumberText(std::min(row, rows)));
        AddLine(out, "\f");
    };

    std::string out;
    out.reserve(static_cast<size_t>(rows) * 76 + 512);
    AddLine(out, "");
    header(out);
    int32_t row = 1;
    for (; row <= rows; ++row) {
        AddLine(out, MultiplierPrintLine(rowAt(row)));
        if (row % 50 == 0) {
            footer(out, row);
            header(out);
        }
    }
    footer(out, row);
    return out;
}

MultiplierPage MultiplierPagePass(int32_t first, int32_t rows) {
    MultiplierPage p;
    if (first > rows) first = rows - 16;
    if (first < 1) first = 1;
    p.first = first;
    p.last = std::min(first + 14, rows);
    // Later tests override earlier ones: 10 rows shown from row 1 set 24, then 25, then the blank.
    p.arrow = 18;
    if (p.last == rows) p.arrow = 24;
    if (p.first == 1) p.arrow = 25;
    if (p.last < 15) p.arrow = ' ';
    return p;
}

int32_t MultiplierFirstRowAfter(MultiplierMove move, int32_t first, int32_t rows) {
    switch (move) {
        case MultiplierMove::PageDown:
            first += 14;
            if (first > rows - 15) first = rows - 15;
            break;
        case MultiplierMove::PageUp: first -= 16; break;
        case MultiplierMove::Up: first -= 2; break;
        case MultiplierMove::Other: break;
    }
    // This step is shared, so a full page move is 15 rows and Up is one back. With 40 rows,
    // PageDown from 1 gives 15, then 16; from 16 the 30 is held to 25, then 26, which shows 26 to
    // 40. Another step on from there gives 27 = 40 - 13 and is undone.
    if (rows > 14) ++first;
    if (first == rows - 13) --first;
    return first;
}

}  // namespace processing
