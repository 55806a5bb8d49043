// The mouse buttons of the entry program's screens and fields: one point per button and context
// gives its key (or word); a single click on a double-click button gives nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/key_click_wait.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"
#include "qsoentry/field_spots.h"
#include "qsoentry/key_wait_spots.h"
#include "qsoentry/mouse_menu.h"
#include "entry_screen_fixture.h"

using namespace qsoentry;

namespace {

std::string Ext(int code) { return platform::ExtKey(code); }
const std::string Enter = "\r", Esc = "\x1B";
const std::string Nothing = "Q";  // the key typed after the mouse: the mouse gave nothing

class EntryHotSpots : public EntryScreenTest {
protected:
    // Each case starts on empty queues: the settle before a wheel key reads the mouse once more,
    // which lets the script deliver the case's closing key early, and a key left unread would
    // reach the next case.
    void Script(const std::vector<std::string>& lines) {
        for (int pass = 0; pass < 200 && (platform::MouseInput() || platform::MouseButton(1)); ++pass) {
        }
        while (!platform::InKey().empty()) {
        }
        EntryScreenTest::Script(lines);
    }
    // The key wait of the entry program with the context's buttons.
    std::string Wait(const std::string& word) {
        common::KeyClickVariant v = common::EntryKeyClickVariant();
        v.readMouse = [this](common::KeyClickMouse& m) {
            int found = 0;
            ColourSwitchHotspotEntry(s_, found);
            if (!found) return false;
            m = {s_.MouseState.Row, s_.MouseState.Column, s_.MouseState.Button1 != 0,
                 s_.MouseState.Button2 != 0, s_.MouseState.Button3 != 0, s_.MouseState.Wheel};
            return true;
        };
        v.spots = KeyWaitSpots(s_, word);
        return common::WaitKeyOrClick(s_.ctx, v).key;
    }
};

}  // namespace

TEST_F(EntryHotSpots, KeyWaitButtonsGiveTheirKeys) {
    struct Case {
        const char* word;
        std::vector<std::string> mouse;
        std::string key;
    } cases[] = {
        {"WIJZ", {"move 12 30", "wheel 1"}, Enter},
        {"WIJZ", {"move 12 30", "wheel -1"}, Nothing},
        {"WIJZ", {"move 10 55", "wheel -1"}, Ext(platform::key::PgDn)},
        {"WIJZ", {"press 10 55", "release"}, Ext(platform::key::PgDn)},
        {"WIJZ", {"dclick 19 48"}, Enter},
        {"WIJZ", {"click 19 48"}, Nothing},
        {"WIJZ", {"dclick 19 57"}, Esc},
        {"WIJZ", {"dclick 10 40"}, Enter},
        {"WIJZ2", {"move 12 30", "wheel -1"}, Esc},
        {"WIJZ2", {"move 12 30", "wheel 1"}, Enter},
        {"WIJZ2", {"press 11 54", "release"}, Ext(platform::key::PgUp)},
        {"WIJZ2", {"dclick 19 46"}, Enter},
        {"WIJZ2", {"dclick 19 58"}, Esc},
        {"WIJZ2", {"dclick 11 42"}, Enter},
        {"QSOOK", {"dclick 23 60"}, Esc},
        {"QSOOK", {"dclick 23 56"}, Enter},
        {"OK?", {"dclick 20 47"}, "J"},
        {"OK?", {"dclick 22 56"}, Esc},
        {"BAND", {"dclick 18 24"}, Ext(platform::key::F1)},
        {"BAND", {"dclick 18 15"}, " "},
        {"BAND", {"dclick 18 62"}, Enter},
        {"BAND", {"dclick 18 69"}, Esc},
        {"BAND", {"dclick 2 75"}, Esc},
        {"LISTEN", {"dclick 2 75"}, Esc},
        {"LISTEN", {"dclick 24 68"}, Esc},
        {"LISTEN", {"dclick 25 42"}, Esc},
        {"LISTEN", {"dclick 25 35"}, "W"},
        {"LISTEN", {"dclick 25 52"}, Nothing},  // no toggle offered
        {"LISTEN", {"move 10 20", "wheel -1"}, "-"},
        {"LISTEN", {"move 10 20", "wheel 1"}, "+"},
        {"LISTEN", {"dclick 3 40"}, Ext(platform::key::PgUp)},
        {"LISTEN", {"dclick 19 40"}, Ext(platform::key::PgDn)},
        {"SETMENU", {"dclick 2 75"}, Esc},
        {"SETMENU", {"dclick 1 61"}, "\t"},
        {"SETMENU", {"dclick 20 68"}, Esc},
        {"INFOLIJN", {"dclick 2 75"}, Esc},
        {"INFOLIJN", {"dclick 24 65"}, Esc},
        {"INFOLIJN", {"dclick 24 73"}, Enter},
        {"INFOLIJN", {"dclick 25 25"}, Enter},
        {"DUB1", {"dclick 18 40"}, "J"},
        {"DUB1", {"dclick 19 44"}, Esc},
        {"DUB2", {"dclick 16 44"}, "J"},
        {"DUB2", {"dclick 16 50"}, Esc},
        {"NAW", {"click 7 7"}, Esc},
        {"ONJ", {"move 22 70", "wheel 1"}, Esc},
        {"INF", {"dclick 20 58"}, "Z"},
        {"INF", {"dclick 20 14"}, "A"},
        {"INF", {"dclick 20 65"}, Esc},
        {"INF1", {"dclick 20 58"}, Nothing},
        {"INF1", {"dclick 20 14"}, "A"},
        {"BKEUS", {"dclick 11 40"}, Ext(platform::key::F1)},
        {"BKEUS", {"dclick 12 40"}, "W"},
        {"BKEUS", {"dclick 13 40"}, Esc},
        {"BKEUS", {"dclick 15 58"}, Enter},
        {"BKEUS", {"dclick 8 15"}, Enter},
        {"NOTHING", {"dclick 20 14"}, Nothing},
    };
    for (const Case& c : cases) {
        std::vector<std::string> script = c.mouse;
        if (c.key == Nothing) script.push_back("text q");
        Script(script);
        EXPECT_EQ(Wait(c.word), c.key) << c.word << " " << c.mouse.back();
    }
}

TEST_F(EntryHotSpots, ButtonsWithStateOfTheirOwn) {
    // The list's toggle is offered only while the list switches between band list and all QSOs.
    s_.ListAllOrChoice = 1;
    Script({"dclick 25 52"});
    EXPECT_EQ(Wait("LISTEN"), Ext(platform::key::F1));

    // A double click on a list line hands its row in list-font cells.
    Script({"dclick 10 20"});
    EXPECT_EQ(Wait("LISTEN"), "WZ");
    platform::SelectFont(Font(s_, FontBold));
    const int listCellH = platform::FontHeight();
    platform::SelectFont(s_.ctx.MainFont);
    EXPECT_EQ(s_.MouseState.Row, (9 * s_.ctx.CellH + s_.ctx.CellH / 2) / listCellH + 1);

    // The wheel over [Band] steps the band and drains the next mouse read.
    Script({"move 18 15", "wheel -1"});
    EXPECT_EQ(Wait("BAND"), " ");
    EXPECT_EQ(s_.MouseDrainPending, 1);
    s_.MouseDrainPending = 0;  // the drain would take the next test's events

    // The choice menu's items: pointing gives an empty key with the item before the pointer's,
    // a double click the pointer's item and Enter.
    Script({"move 12 30"});
    EXPECT_EQ(Wait("SETMENU"), "");
    EXPECT_EQ(s_.ChoiceMenuItem, 2);
    Script({"dclick 10 30"});
    EXPECT_EQ(Wait("SETMENU"), Enter);
    EXPECT_EQ(s_.ChoiceMenuItem, 1);
}

TEST_F(EntryHotSpots, FieldButtonsGiveTheirKeysOrCommandWords) {
    InitMouseMenuTable(s_.MouseMenuTexts, s_.MouseMenuKeys);
    s_.CategoryCode = "E";
    s_.BandButton = 4;  // 20 m
    s_.CurrentModeText = "SSB";
    s_.LastQsoFields[1] = "PA3ABC";
    const std::string PgUp = Ext(platform::key::PgUp), PgDn = Ext(platform::key::PgDn),
                      F1 = Ext(platform::key::F1), F10 = Ext(platform::key::F10);
    // The field ends with the exit code of the key a button gave, or with a command word as its
    // text; F10 typed after the mouse shows that the mouse gave nothing.
    struct Case {
        int context;
        std::vector<std::string> mouse;
        int exitCode;
        std::string text;
    } cases[] = {
        {1, {"dclick 18 10"}, 73, ""},        {1, {"dclick 18 16"}, 81, ""},
        {1, {"dclick 25 52"}, 9, ""},         {1, {"dclick 8 77"}, 1, ""},
        {1, {"dclick 1 61"}, 9, ""},          {1, {"dclick 20 40"}, 61, ""},
        {1, {"dclick 20 30"}, 65, ""},        {1, {"dclick 25 17"}, 64, ""},
        {1, {"dclick 8 74"}, 134, ""},        {1, {"dclick 8 69"}, 138, ""},
        {1, {"dclick 25 75"}, 138, ""},       {1, {"dclick 8 72"}, 133, ""},
        {1, {"dclick 19 30"}, 59, ""},        {1, {"dclick 17 68"}, 0, "WMODE"},
        {1, {"dclick 23 26"}, 0, "BND#5"},    {1, {"dclick 23 34"}, 0, "BND#3"},
        {1, {"dclick 23 38"}, 68, ""},        // the current band is no button
        {1, {"dclick 23 54"}, 0, "MOD#CW"},   {1, {"dclick 23 51"}, 68, ""},
        {1, {"dclick 19 40"}, 0, ""},         {1, {"click 25 52"}, 68, ""},
        {2, {"dclick 18 16"}, 81, ""},        {2, {"dclick 20 49"}, 1, ""},
        {2, {"dclick 23 54"}, 81, ""},        {2, {"dclick 19 45"}, 0, ""},
        {3, {"dclick 20 52"}, 0, ""},         {3, {"dclick 20 59"}, 1, ""},
        {3, {"dclick 25 37"}, 1, ""},         {4, {"press 25 27", "release"}, 59, ""},
        {4, {"press 25 44", "release"}, 60, ""}, {4, {"move 20 60", "wheel 1"}, 59, ""},
        {4, {"dclick 20 64"}, 1, ""},         {6, {"dclick 18 62"}, 0, ""},
        {6, {"dclick 2 75"}, 1, ""},          {13, {"dclick 10 30"}, 0, ""},
        {13, {"move 12 30", "wheel -1"}, 1, ""}, {13, {"move 12 30", "wheel 1"}, 0, ""},
        {16, {"move 12 30", "wheel 1"}, 68, ""},
        {17, {"dclick 2 75"}, 1, ""},
        {17, {"dclick 20 22"}, 0, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> script = c.mouse;
        script.push_back("key F10");
        Script(script);
        platform::Locate(12, 39);
        double code = c.context;
        std::string text;
        EditFieldEntry(s_, 13, code, 0, text, 14, 4);
        EXPECT_EQ(code, c.exitCode) << c.context << " " << c.mouse.front();
        EXPECT_EQ(text, c.text) << c.context << " " << c.mouse.front();
    }
}

TEST(EntryBandListPointer, EntryUnderThePointer) {
    // Seven entries a column group from list row 4; between the groups, and outside rows 4-10,
    // no entry.
    EXPECT_EQ(BandListEntryAt(36, 4, 9), 36);
    EXPECT_EQ(BandListEntryAt(36, 10, 19), 42);
    EXPECT_EQ(BandListEntryAt(36, 4, 28), 43);
    EXPECT_EQ(BandListEntryAt(36, 6, 95), 66);
    EXPECT_EQ(BandListEntryAt(36, 4, 20), 0);
    EXPECT_EQ(BandListEntryAt(36, 11, 9), 0);
    EXPECT_EQ(BandListEntryAt(36, 3, 9), 0);
}
