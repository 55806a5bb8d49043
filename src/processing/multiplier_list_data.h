// The multiplier list screen apart from drawing: the two name files in temp (Mu1.mu: the name
// of every multiplier QSO of the list, Mu2.mu: the distinct names in order of first appearance,
// 4-byte records), the print file temp\Multi.tmp in pages of 50 rows, and the paging of the
// 15-row list box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/multiplier_lists.h"

namespace processing {

inline constexpr const char* kMultiplierNamesFile = "temp\\Mu1.mu";
inline constexpr const char* kDistinctNamesFile = "temp\\Mu2.mu";
inline constexpr const char* kMultiplierPrintFile = "temp\\Multi.tmp";
inline constexpr int kNameRecordLength = 4;

struct MultiplierNames {
    std::string all;       // Mu1.mu: one 4-byte name per multiplier QSO, in list order
    std::string distinct;  // Mu2.mu: each name once, in order of first appearance
    int32_t multiplierQsos = 0;
    int32_t DistinctCount() const { return static_cast<int32_t>(distinct.size()) / kNameRecordLength; }
    // Name record i of Mu2.mu, from 1.
    std::string DistinctName(int32_t i) const {
        return distinct.substr(static_cast<size_t>(i - 1) * kNameRecordLength, kNameRecordLength);
    }
};

// From the multiplier numbers of the list's QSOs, in list order. A number of 1 or more (1000
// included) makes a multiplier QSO; its name is that of the last list entry with the number,
// padded or cut to 4 characters, or four blanks when no entry has the number (all such QSOs
// share one blank row). Names compare on all 4 bytes, case and blanks included.
MultiplierNames BuildMultiplierNames(const std::vector<int16_t>& listMultipliers,
                                     const std::vector<common::MultiplierEntry>& entries);
// Makes both name files anew with these contents.
void WriteMultiplierNameFiles(const MultiplierNames& names);

// One row of the list: the call (call view) or two blanks and the name (multiplier view), with
// what the prefix index gives for it (country trimmed, the others at their full width).
struct MultiplierListRow {
    std::string item;
    std::string country;
    std::string bearing;
    std::string continent;
    std::string cqZone;
    std::string ituZone;
};

// " Multi" in the multiplier view, "Call  " in the call view.
std::string MultiplierViewHead(bool multiplierView);
// The totals text of the print's page lines: " 2(3) multipliers" or " 50 calls".
std::string MultiplierPrintTotal(bool multiplierView, int32_t rows, int32_t multiplierQsos);
// A print line of a row (72 characters in the call view).
std::string MultiplierPrintLine(const MultiplierListRow& row);
// The whole print: an empty line, then per 50 rows a header, the rows and a footer with the page
// line (" Blz.: 1 - 2  Totaal ...") and a form feed; a row count that is a multiple of 50 ends
// with a page without rows.
std::string MultiplierPrintText(bool multiplierView, int32_t rows, int32_t multiplierQsos,
                                const std::function<MultiplierListRow(int32_t row)>& rowAt);

// --- Paging of the list box -------------------------------------------------------------

struct MultiplierPage {
    int32_t first = 1;
    int32_t last = 0;
    char arrow = ' ';  // 18 up and down, 24 up, 25 down (code page 437), or a blank
};
// The rows shown from `first` on, of `rows` in all (15 at a time).
MultiplierPage MultiplierPagePass(int32_t first, int32_t rows);

// Up arrow (and a wheel step up), PgDn (and the left button), PgUp (and the right button), and
// every other key but ESC and F9 (Down arrow, wheel step down, letters, "A").
enum class MultiplierMove { Up, PageDown, PageUp, Other };
// The first row after a key; the page pass then settles it.
int32_t MultiplierFirstRowAfter(MultiplierMove move, int32_t first, int32_t rows);

}  // namespace processing
