// The QSO list window's paging, highlight and line layout.
#include <gtest/gtest.h>

#include <string>

#include "common/qso_record.h"
#include "platform/keys.h"
#include "qsoentry/qso_list_model.h"

using namespace qsoentry;

namespace {

std::string Ext(int code) { return platform::ExtKey(code); }

// The window's redraw after a key: the page stage's limits, then the lines stage's.
ListKeyResult Press(ListPage& p, const std::string& key, int pointerRow = 0, bool bandRestore = false,
                    bool allOrChoice = false) {
    ListKeyResult r = ListKey(p, key, pointerRow, bandRestore, allOrChoice);
    if (r.redraw != ListRedraw::Lines) LimitListPage(p);
    LimitListCursor(p);
    return r;
}

ListPage Opened(int32_t count) {
    ListPage p;
    p.count = count;
    LimitListPage(p);
    return p;
}

std::string Joined(const std::vector<ListRun>& runs) {
    std::string s;
    for (const ListRun& r : runs) s += r.text;
    return s;
}

}  // namespace

TEST(EntryList, PagingThroughAHundred) {
    ListPage p = Opened(100);
    Press(p, Ext(platform::key::PgDn));
    EXPECT_EQ(p.top, 21);
    EXPECT_EQ(p.bottom, 40);
    Press(p, Ext(platform::key::PgUp));
    EXPECT_EQ(p.top, 1);
    EXPECT_EQ(p.bottom, 20);
    p.cursor = 19;
    Press(p, "9");
    EXPECT_EQ(p.top, 82);
    EXPECT_EQ(p.bottom, 100);
    EXPECT_EQ(p.cursor, 18);  // kept on a line shown
    EXPECT_EQ(ListEndLineRow(p), 26);
    EXPECT_EQ(ListScrollMark(p), 24);
    Press(p, "1");
    EXPECT_EQ(p.top, 1);
    EXPECT_EQ(ListScrollMark(p), 25);
    Press(p, "5");
    EXPECT_EQ(p.top, 45);
    EXPECT_EQ(ListScrollMark(p), 18);
}

TEST(EntryList, HighlightMovesAndScrollsByOne) {
    ListPage p = Opened(100);
    p.cursor = 19;
    EXPECT_EQ(Press(p, "+").redraw, ListRedraw::Page);  // past the last line: one entry on
    EXPECT_EQ(p.top, 2);
    EXPECT_EQ(p.cursor, 19);
    p.cursor = 0;
    EXPECT_EQ(Press(p, "-").redraw, ListRedraw::Page);
    EXPECT_EQ(p.top, 1);
    Press(p, Ext(platform::key::Up));  // at the top already
    EXPECT_EQ(p.top, 1);
    EXPECT_EQ(p.cursor, 0);
    Press(p, Ext(platform::key::End));
    EXPECT_EQ(p.cursor, 19);
    Press(p, Ext(platform::key::Home));
    EXPECT_EQ(p.cursor, 0);
    p.top = 81, p.cursor = 19;
    LimitListPage(p);
    Press(p, Ext(platform::key::Down));  // the last entry stays the last line
    EXPECT_EQ(p.top, 81);
    EXPECT_EQ(p.bottom, 100);
}

TEST(EntryList, FiveEntries) {
    ListPage p = Opened(5);
    EXPECT_EQ(p.bottom, 5);
    EXPECT_EQ(ListEndLineRow(p), 12);
    EXPECT_EQ(ListScrollMark(p), 25);
    Press(p, Ext(platform::key::End));
    EXPECT_EQ(p.cursor, 4);
    Press(p, Ext(platform::key::PgDn));
    EXPECT_EQ(p.top, 1);
    Press(p, "9");
    EXPECT_EQ(p.top, 1);
}

TEST(EntryList, KeysAndTheirActions) {
    ListPage p = Opened(30);
    EXPECT_EQ(Press(p, "WZ", 10).action, ListAction::Redraw);  // another line: it lights
    EXPECT_EQ(p.cursor, 3);
    EXPECT_EQ(Press(p, "WZ", 10).action, ListAction::ChoicePopup);  // the lit line: Enter
    EXPECT_EQ(Press(p, "\r").action, ListAction::ChoicePopup);
    EXPECT_EQ(Press(p, Ext(platform::key::F9)).action, ListAction::ColourSwitch);
    EXPECT_EQ(Press(p, "W").action, ListAction::Edit);
    EXPECT_EQ(Press(p, Ext(platform::key::F12)).action, ListAction::Edit);
    EXPECT_EQ(Press(p, "\x1B").action, ListAction::Leave);
    EXPECT_EQ(Press(p, Ext(platform::key::F7)).action, ListAction::Leave);
    EXPECT_EQ(Press(p, Ext(platform::key::F3)).action, ListAction::SearchMenu);
    EXPECT_EQ(Press(p, Ext(platform::key::F1), 0, true, true).action, ListAction::Toggle);
    // Without the toggle F1 moves the highlight, and F3 from a band list is no search.
    p.cursor = 3;
    EXPECT_EQ(Press(p, Ext(platform::key::F1)).action, ListAction::Redraw);
    EXPECT_EQ(p.cursor, 4);
    Press(p, Ext(platform::key::F3), 0, true);
    EXPECT_EQ(p.cursor, 5);
    // The popup hands W, F1 and ESC on from the F9 test: a "1" there is just another key.
    EXPECT_EQ(ListKey(p, "1", 0, false, false, true).action, ListAction::Redraw);
    EXPECT_EQ(p.cursor, 6);
}

TEST(EntryList, LineLayout) {
    std::array<std::string, 11> grid{};
    grid[0] = "\xB3    O N G E L D I G    \xB3";
    grid[2] = "\xB3   \xB3   \xB3   \xB3 20\xB3   \xB3   \xB3";
    common::QsoRecord q;
    q.Set(common::QsoField::Call, "PA3ABC");
    q.Set(common::QsoField::Band, "2");
    q.Set(common::QsoField::Time, "2330");
    q.Set(common::QsoField::Received, "59917");
    q.Set(common::QsoField::Sent, "599ZH");
    q.Set(common::QsoField::Workstation, "-");
    q.Set(common::QsoField::Date, "140226");
    q.Set(common::QsoField::Mode, "C");
    q.SetMultiplier(1000);
    const std::vector<ListRun> normal = ListLineRuns(q, 10042, grid, false);
    const std::string line = Joined(normal);
    ASSERT_EQ(line.size(), 80u);
    EXPECT_EQ(line.substr(0, 21), " PA3ABC        \xB3" "23:30");
    EXPECT_EQ(line.substr(68, 12), "C\xB3" "0042\xB3 \xB3\xF9 \xB3");
    EXPECT_EQ(normal[0].fg, 15);  // a CW call
    EXPECT_EQ(normal[2].fg, 11);
    EXPECT_EQ(ListLineRuns(q, 10042, grid, true)[0].fg, 14);

    q.Set(common::QsoField::Band, " ");
    q.Set(common::QsoField::Mode, "S");
    q.Set(common::QsoField::Workstation, "3");
    q.SetMultiplier(0);
    const std::string invalid = Joined(ListLineRuns(q, 7, grid, false));
    EXPECT_NE(invalid.find("O N G E L D I G"), std::string::npos);
    EXPECT_EQ(invalid.substr(68, 12), "S\xB3   7\xB3" "3\xB3  \xB3");
    q.Set(common::QsoField::Band, "3");  // no strip: the line is 25 characters shorter
    EXPECT_EQ(Joined(ListLineRuns(q, 7, grid, false)).size(), 55u);
}
