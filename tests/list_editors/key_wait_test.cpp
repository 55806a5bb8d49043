// The prefix index editor's key-or-click wait: what each place of each mode word gives, as the
// key string and the clicked list row.
#include <gtest/gtest.h>

#include "common/key_click_wait.h"
#include "list_fixture.h"
#include "platform/clock.h"
#include "platform/keys.h"

namespace {

const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');
std::string Ext(int code) { return platform::ExtKey(code); }

class IndexWait : public ListEditorScreen {
protected:
    // The wait takes the mode word and gives its answer through the same string, so the word is
    // copied first. An empty result means a list row was picked, with its number in
    // ctx_.ClickedListRow.
    std::string Wait(const std::string& mode) {
        std::string key = mode;
        common::WaitKeyOrClickIndex(ctx_, key);
        return key;
    }
};

}  // namespace

TEST_F(IndexWait, PlacesPerModeWord) {
    struct Case {
        const char* mode;
        // The steps run in order. A closing "text q" is the way out for a place that should do
        // nothing: the wait then returns "Q", which shows that the earlier steps were passed over.
        // Where another key is expected, the wait has to end before the q is reached.
        std::vector<std::string> script;
        std::string key;
        int row;
    } cases[] = {
        {"B1", {"dclick 20 70"}, "XX", 0},
        {"B1", {"dclick 20 62"}, kEsc, 0},  // "[Enter]" opens the menu as ESC does
        {"B1", {"dclick 25 29"}, "W", 0},
        {"B1", {"dclick 25 44"}, "V", 0},
        {"B1", {"dclick 25 47"}, "N", 0},
        {"B1", {"dclick 25 59"}, Ext(platform::key::F1), 0},
        {"B1", {"dclick 25 61"}, "C", 0},
        {"B1", {"dclick 25 72"}, "A", 0},
        {"B1", {"move 10 20", "wheel -1"}, Ext(platform::key::Up), 0},
        {"B1", {"move 10 20", "wheel 1"}, "(", 0},
        {"B1", {"dclick 10 20"}, "KS", 7},
        {"B1", {"press 3 16"}, Ext(platform::key::PgUp), 0},
        {"B1", {"press 20 40"}, Ext(platform::key::PgDn), 0},
        // Column 59 of row 20 is "[Enter]" and the page-down bar: the double-click test first.
        {"B1", {"click 20 59", "wait 0.5", "text q"}, Ext(platform::key::PgDn), 0},
        {"B1", {"dclick 20 59"}, kEsc, 0},
        {"B1", {"dclick 5 70", "move 10 70", "wheel 1", "text q"}, "Q", 0},  // nowhere
        {"KEUZE", {"move 13 35"}, "", 4},
        {"KEUZE", {"dclick 13 35"}, kEnter, 0},
        {"KEUZE", {"dclick 20 64"}, kEsc, 0},
        {"KEUZE", {"press 3 30", "dclick 25 29", "text q"}, "Q", 0},  // no browse places
        {"VERW", {"dclick 23 72"}, kEnter, 0},  // only "J" is yes there
        {"VERW", {"dclick 23 59"}, "J", 0},
        {"J1", {"dclick 19 65"}, kEnter, 0},
        {"J1", {"dclick 19 62"}, "J", 0},
        {"NG", {"dclick 21 68"}, kEsc, 0},
        {"TEST", {"dclick 17 55"}, kEsc, 0},
        {"TEST", {"dclick 17 60", "text q"}, "Q", 0},
        {"", {"dclick 20 70", "dclick 23 59", "text j"}, "J", 0},
        {"B1", {"key CTRL+LEFT"}, Ext('S'), 0},  // the code byte 's' is upper-cased too
    };
    for (const Case& c : cases) {
        Script(c.script);
        // Cleared before each wait, since the case that picks list row 7 could otherwise leave its
        // 7 for the cases after it that expect 0.
        ctx_.ClickedListRow = 0;
        EXPECT_EQ(Wait(c.mode), c.key) << c.mode << " " << c.script.front();
        EXPECT_EQ(ctx_.ClickedListRow, c.row) << c.mode << " " << c.script.front();
    }
}

TEST_F(IndexWait, ASingleClickSelectsAfterTheDoubleClickWindow) {
    // The q comes a full second after the click, so the empty key and row 7 have to come from the
    // double-click time running out: the wait returns between 0.3 and 0.5 seconds after it began.
    Script({"click 10 20", "wait 1", "text q"});
    const double before = platform::MonotonicSeconds();
    EXPECT_EQ(Wait("B1"), "");
    EXPECT_EQ(ctx_.ClickedListRow, 7);
    EXPECT_GE(platform::MonotonicSeconds() - before, 0.3);
    EXPECT_LT(platform::MonotonicSeconds() - before, 0.5);
}

TEST_F(IndexWait, TypedAheadKeysAreDroppedAndLettersComeBackUpperCased) {
    // The x is waiting before the wait starts and must not end it; the j from the script comes
    // back as "J".
    platform::PushKey("x");
    Script({"text j"});
    EXPECT_EQ(Wait("B1"), "J");
}

TEST_F(IndexWait, LabelsLightUnderThePointerAndTheClockRuns) {
    // 12:00:00 at the start: a wait draws its clock at the first new second.
    Script({"move 20 70", "wait 1.2", "text q"});
    Wait("B1");
    // Row gives a string counted from 0 while the grid counts columns from 1, so position 67 is
    // column 68, the label's opening bracket whose colours are read next.
    EXPECT_EQ(Row(20).substr(67, 8), "[H.Menu]");
    EXPECT_EQ(platform::GridFore(20, 68), 14);
    EXPECT_EQ(platform::GridBack(20, 68), 4);
    EXPECT_EQ(Row(1).substr(70, 8), "12:00:01");
    EXPECT_EQ(platform::GridFore(1, 71), 7);

    // The second wait moves the pointer off the label, which must go back from 14 on 4 to 8 on 0.
    Script({"move 10 10", "text q"});
    Wait("B1");
    EXPECT_EQ(platform::GridFore(20, 68), 8);
    EXPECT_EQ(platform::GridBack(20, 68), 0);
    // The help line's key names: the key letters in 14, the rest in 7.
    EXPECT_EQ(Row(25).substr(29, 6), "Wijzig");
    EXPECT_EQ(platform::GridFore(25, 30), 14);
    EXPECT_EQ(platform::GridFore(25, 31), 7);
    EXPECT_EQ(Row(25).substr(52, 6), "F1Zoek");
    // This key name has two characters: "F1Zoek" starts at column 53, so the 1 in column 54 still
    // has colour 14 and the Z in column 55 has 7.
    EXPECT_EQ(platform::GridFore(25, 54), 14);
    EXPECT_EQ(platform::GridFore(25, 55), 7);
}

TEST_F(IndexWait, ADoubleClickOnTheHeartSwitchesTheColourAndTheWaitGoesOn) {
    const auto before = platform::PaletteEntry(5);
    // The double click is used up by the colour switch and gives no key, so the n that follows is
    // what ends the wait.
    Script({"dclick 1 71", "text n"});
    EXPECT_EQ(Wait("B1"), "N");
    EXPECT_NE(platform::PaletteEntry(5), before);
    EXPECT_TRUE(std::filesystem::exists("temp/Kleurinl"));
}

namespace {

class ProvinceWait : public ListEditorScreen {
protected:
    ProvinceWait() : ListEditorScreen(common::Program::REGIOLST) {}
    std::string Wait(const std::string& mode) {
        std::string key = mode;
        common::WaitKeyOrClickProvince(ctx_, key);
        return key;
    }
};

}  // namespace

TEST_F(ProvinceWait, PlacesPerModeWord) {
    // Screen rows map to list rows differently here: in B1 row 9 gives list row 3, while row 10
    // gives 7 in the index editor. In KEUZE row 14 gives 3, against row 13 giving 4 there.
    struct Case {
        const char* mode;
        std::vector<std::string> script;
        std::string key;
        int row;
    } cases[] = {
        {"B1", {"dclick 9 20"}, "KS", 3},
        {"B1", {"click 9 20", "wait 0.5", "text q"}, "", 3},
        {"B1", {"move 17 20", "wheel -1"}, Ext(platform::key::Up), 0},
        {"B1", {"move 7 59", "wheel 1"}, "(", 0},
        {"B1", {"dclick 18 64"}, kEsc, 0},  // "[H.Menu]"
        // Row 6, row 18 beside the label and the index editor's page bars do nothing.
        {"B1", {"dclick 6 20", "dclick 18 63", "press 3 30", "press 18 40", "text q"}, "Q", 0},
        {"KEUZE", {"move 14 35"}, "", 3},
        {"KEUZE", {"dclick 14 35"}, kEnter, 0},
        {"KEUZE", {"dclick 20 60", "text q"}, "Q", 0},  // no back arrow
        {"VERW", {"dclick 22 72"}, kEnter, 0},
        {"VERW", {"dclick 22 59"}, "J", 0},
        {"INFO", {"dclick 18 66"}, kEsc, 0},
        {"AANW", {"dclick 22 65"}, kEsc, 0},
    };
    for (const Case& c : cases) {
        Script(c.script);
        ctx_.ClickedListRow = 0;
        EXPECT_EQ(Wait(c.mode), c.key) << c.mode << " " << c.script.front();
        EXPECT_EQ(ctx_.ClickedListRow, c.row) << c.mode << " " << c.script.front();
    }
}

TEST_F(ProvinceWait, AKeyLeavesColoursSevenOnZero) {
    // The pointer lights the label in colour 14 before the v arrives. The wait must still leave 7
    // on 0 as the current colours, or later printing would come out in other colours.
    Script({"move 18 66", "text v"});
    EXPECT_EQ(Wait("B1"), "V");
    EXPECT_EQ(platform::ForeColour(), 7);
    EXPECT_EQ(platform::BackColour(), 0);
    EXPECT_EQ(platform::GridFore(18, 64), 14);  // the label lit under the pointer
}
