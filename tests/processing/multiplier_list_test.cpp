// The multiplier list's name files, its print file and the paging of its list box.
#include <gtest/gtest.h>

#include "platform/errors.h"
// after errors.h, which it uses
#include "common_files/scratch.h"
#include "processing/multiplier_list_data.h"

using processing::BuildMultiplierNames;
using processing::MultiplierListRow;
using processing::MultiplierMove;

// Both results are rows of 4-byte names without separators: one name for each QSO that counts, and
// the same names without repeats in the order of their first appearance.
TEST(MultiplierNames, EveryMultiplierQsoThenEachNameOnce) {
    // Number 3 appears twice, two names differ only in their fifth character, and "ON" and "on"
    // differ only in case.
    const std::vector<common::MultiplierEntry> entries = {
        {"ON", 1}, {"PA", 2}, {"AA", 3}, {"BB", 3}, {"ABCDE", 4}, {"ABCDF", 5}, {"on", 6}};
    struct Case {
        std::vector<int16_t> list;
        std::string all, distinct;
        int32_t qsos;
    };
    // In the first case the 0 is skipped, so 1, 2, 1 count as 3 QSOs and the second "ON" is
    // dropped from the distinct names. The -1 in the second case is skipped as well. Repeats are
    // judged by the cut name, not by the number: 4 and 5 both become "ABCD" and leave one distinct
    // name.
    for (const Case& c : std::vector<Case>{
             {{1, 0, 2, 1}, "ON  PA  ON  ", "ON  PA  ", 3},
             // no entry carries 9 or 1000: one blank name for all of them, wherever they stand
             {{9, 1, 1000, -1}, "    ON      ", "    ON  ", 3},
             {{3}, "BB  ", "BB  ", 1},                            // the last entry of a number
             {{4, 5, 6, 1}, "ABCDABCDon  ON  ", "ABCDon  ON  ", 4},  // 4 bytes, case counts
             {{0, 0}, "", "", 0},
         }) {
        const auto names = BuildMultiplierNames(c.list, entries);
        EXPECT_EQ(names.all, c.all);
        EXPECT_EQ(names.distinct, c.distinct);
        EXPECT_EQ(names.multiplierQsos, c.qsos);
    }
    // 1000 is looked up like other numbers; it was blank above only because no entry carried it.
    auto withSpecial = entries;
    withSpecial.push_back({"XYZW", 1000});
    EXPECT_EQ(BuildMultiplierNames({1000}, withSpecial).all, "XYZW");
}

using MultiplierFiles = ScratchFolder;

TEST_F(MultiplierFiles, NameFilesAreMadeAnew) {
    // The old contents are far longer than the new ones, so a write that did not truncate would
    // leave X's behind the names.
    Put("temp/Mu1.mu", std::string(400, 'X'));
    Put("temp/Mu2.mu", std::string(400, 'X'));
    processing::WriteMultiplierNameFiles(BuildMultiplierNames({1, 2, 1}, {{"ON", 1}, {"PA", 2}}));
    EXPECT_EQ(Get("temp/Mu1.mu"), "ON  PA  ON  ");
    EXPECT_EQ(Get("temp/Mu2.mu"), "ON  PA  ");
    // Without names the files are still made, as empty ones. The check that Mu1.mu exists tells an
    // empty file from an absent one.
    processing::WriteMultiplierNameFiles(BuildMultiplierNames({}, {}));
    EXPECT_TRUE(Exists("temp/Mu1.mu"));
    EXPECT_EQ(Get("temp/Mu1.mu"), "");
    EXPECT_EQ(Get("temp/Mu2.mu"), "");
}

namespace {
const MultiplierListRow kRow{"PA3XYZ       ", "Netherlands", " 45", "EU ", "14", "27"};
// The rule is 74 wide, two more than the 72 characters of a row.
const std::string kDashes(74, '-');
}  // namespace

TEST(MultiplierPrint, TwoCallsByteForByte) {
    // The row callback gets a row number; returning the same row for both keeps the expected text
    // short.
    const std::string text = processing::MultiplierPrintText(
        false, 2, 0, [](int32_t) { return kRow; });
    const std::string line =
        "  PA3XYZ       Netherlands                        45    EU    14    27  ";
    // Checks the expected literal itself, so that a miscounted blank in it is reported here and
    // not as a fault of the print.
    ASSERT_EQ(line.size(), 72u);
    // One page is two empty lines, the heading, the rows between two rules and the footer. A form
    // feed and a line end close it.
    EXPECT_EQ(text, "\r\n\r\n"
                    " Call              Land                      Ant.hoek   WAC   CQ    ITU \r\n" +
                        kDashes + "\r\n" + line + "\r\n" + line + "\r\n" + kDashes + "\r\n" +
                        " Blz.: 1 - 1  Totaal 2 calls.  1 - 2 \r\n\f\r\n");
}

TEST(MultiplierPrint, RowsOfTheMultiplierViewAndTheirZones) {
    // Multiplier view: two blanks before the 4-byte name; a continent "0" prints empty.
    MultiplierListRow row{"  ON  ", "Belgium", "", "0  ", "14", "27"};
    EXPECT_EQ(processing::MultiplierPrintLine(row),
              "    ON        Belgium                                        14    27  ");
    // The first number is the distinct multipliers, the one in brackets the QSOs that carry a
    // multiplier.
    EXPECT_EQ(processing::MultiplierPrintTotal(true, 2, 3), " 2(3) multipliers");
}

// Fifty rows fill the first page exactly, and a second page follows with only its heading and
// footer. Its range is then written as "51 - 50".
TEST(MultiplierPrint, FiftyRowsEndWithAPageWithoutRows) {
    // Counts the requests for a row: the empty second page must not ask for a row 51.
    int calls = 0;
    const std::string text = processing::MultiplierPrintText(false, 50, 0, [&](int32_t) {
        ++calls;
        return kRow;
    });
    EXPECT_EQ(calls, 50);
    std::vector<std::string> pageLines;
    // Collects each footer up to its line end. The increment moves past the start of the match, or
    // the search would find the same footer forever.
    for (size_t at = 0; (at = text.find(" Blz.:", at)) != std::string::npos; ++at)
        pageLines.push_back(text.substr(at, text.find("\r\n", at) - at));
    EXPECT_EQ(pageLines, (std::vector<std::string>{" Blz.: 1 - 2  Totaal 50 calls.  1 - 50 ",
                                                   " Blz.: 2 - 2  Totaal 50 calls.  51 - 50 "}));
    // The second page: header, no row, footer.
    const size_t second = text.find("\f\r\n") + 3;
    // The text is cut just behind the first form feed and its line end, so one empty line is left
    // before the heading, where the first page has two.
    EXPECT_EQ(text.substr(second),
              "\r\n Call              Land                      Ant.hoek   WAC   CQ    ITU \r\n" +
                  kDashes + "\r\n" + kDashes + "\r\n" + pageLines[1] + "\r\n\f\r\n");
}

TEST(MultiplierPaging, FifteenRowsAtATime) {
    struct Pass {
        int32_t first, rows, shownFirst, shownLast;
        char arrow;
    };
    // The list box shows 15 rows. At the top the arrow is 25, on the last page 24 and in between
    // 18; fewer than 15 rows give a blank, while exactly 15 still give 25. A first row below 1
    // becomes 1, and an empty list shows 1 to 0.
    for (const Pass& p : {Pass{1, 20, 1, 15, 25}, Pass{2, 20, 2, 16, 18}, Pass{6, 20, 6, 20, 24},
                          Pass{30, 20, 4, 18, 18}, Pass{-9, 20, 1, 15, 25},
                          Pass{1, 15, 1, 15, 25}, Pass{1, 14, 1, 14, ' '}, Pass{1, 0, 1, 0, ' '}}) {
        const auto page = processing::MultiplierPagePass(p.first, p.rows);
        EXPECT_EQ(page.first, p.shownFirst) << p.first << " of " << p.rows;
        EXPECT_EQ(page.last, p.shownLast) << p.first << " of " << p.rows;
        EXPECT_EQ(page.arrow, p.arrow) << p.first << " of " << p.rows;
    }
    struct Move {
        MultiplierMove move;
        int32_t first, rows, after;
    };
    // The last possible first row is rows - 14. With 20 rows that is 6, so a page down from 1
    // stops at 6 instead of 16, while with 100 rows it does reach 16. Any other move goes one row
    // down within the same limit: with 14 rows that gives 0.
    for (const Move& m : {Move{MultiplierMove::Other, 1, 20, 2},
                          Move{MultiplierMove::Other, 6, 20, 6},     // the last page stays
                          Move{MultiplierMove::Up, 6, 20, 5},
                          Move{MultiplierMove::PageDown, 1, 20, 6},
                          Move{MultiplierMove::PageDown, 1, 100, 16},
                          Move{MultiplierMove::PageUp, 31, 100, 16},
                          Move{MultiplierMove::Other, 1, 15, 1},     // 15 rows never move
                          Move{MultiplierMove::Other, 1, 14, 0}}) {  // the pass makes it 1
        // The move is an enum class, which has no stream output of its own, hence the cast in the
        // message.
        EXPECT_EQ(processing::MultiplierFirstRowAfter(m.move, m.first, m.rows), m.after)
            << static_cast<int>(m.move) << " from " << m.first << " of " << m.rows;
    }
}
