// The province list's window of eleven rows, its scroll mark and cursor moves, and the printout.
#include <gtest/gtest.h>

#include "provinces/list_model.h"

using namespace provinces;

namespace {

ListPosition Settled(int32_t count, int32_t first, int32_t cursor) {
    ListPosition p{first, count, 0, cursor};
    SettleList(p);
    return p;
}

}  // namespace

TEST(ProvinceList, ScrollMarks) {
    struct Case {
        int32_t count, first;
        unsigned char mark;
    } cases[] = {
        {0, 1, 196}, {10, 1, 196},
        {11, 1, 25},  // all fit, yet the last rule does not apply
        {20, 1, 25}, {20, 5, 18}, {20, 10, 24},
    };
    for (const Case& c : cases) EXPECT_EQ(ListScrollMark(Settled(c.count, c.first, 0)), c.mark) << c.count;
    EXPECT_EQ(Settled(0, 1, 0).Current(), 1);  // an empty list still names record 1
    EXPECT_EQ(Settled(3, 1, 9).cursorRow, 2);  // a row below the last record selects it
}

TEST(ProvinceList, CursorRunsToTheEdgesThenTheWindowMoves) {
    ListPosition p = Settled(20, 1, 0);
    for (int i = 0; i < 10; ++i) CursorDown(p), SettleList(p);
    EXPECT_EQ(p.cursorRow, 10);
    EXPECT_EQ(p.firstShown, 1);
    CursorDown(p), SettleList(p);
    EXPECT_EQ(p.firstShown, 2);
    EXPECT_EQ(p.lastShown, 12);
    for (int i = 0; i < 20; ++i) CursorDown(p), SettleList(p);
    EXPECT_EQ(p.firstShown, 10);  // records 10 to 20: further Downs change nothing
    EXPECT_EQ(p.Current(), 20);
    for (int i = 0; i < 10; ++i) CursorUp(p), SettleList(p);
    EXPECT_EQ(p.cursorRow, 0);
    EXPECT_EQ(p.firstShown, 10);
    for (int i = 0; i < 20; ++i) CursorUp(p), SettleList(p);
    EXPECT_EQ(p.firstShown, 1);
    EXPECT_EQ(p.cursorRow, 0);
}

TEST(ProvinceList, RowAndPrintout) {
    const common::CodeListRecord ut{"UT", "Utrecht"};
    const std::string row = ListRowText(ut);
    EXPECT_EQ(row.size(), 72u);
    EXPECT_EQ(row.substr(0, 14), "   UT  Utrecht");
    EXPECT_EQ(PrintoutText({}), "\r\n De provincies \r\n\r\n\r\n\f\r\n");
    const std::string two = PrintoutText({ut, {"X", "Y"}});
    EXPECT_EQ(two.size(), 21u + 2 * 69 + 5);
    EXPECT_EQ(two.substr(21, 69), "UT Utrecht" + std::string(57, ' ') + "\r\n");
    EXPECT_EQ(two.substr(90, 4), "X  Y");
}
