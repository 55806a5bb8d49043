// The prefix index editor's field editor: keys in, (text, exit code) out; then the field on
// the screen with its marker, hot-spot modes and insert start.
#include <gtest/gtest.h>

#include "common/field_editor.h"
#include "list_fixture.h"
#include "platform/clock.h"
#include "platform/keys.h"

namespace {

// The number is the PC's extended key code. Several keys the field has no use for end it with that
// same number as exit code: Ext(45) gives 45.
std::string Ext(int code) { return platform::ExtKey(code); }
const std::string Enter = "\r", Esc = "\x1B", Tab = "\t", Bksp = "\b";
const std::string Up = Ext(72), Down = Ext(80), Left = Ext(75), Right = Ext(77), Home = Ext(71),
                  End = Ext(79), Del = Ext(83), Ins = Ext(82), F5 = Ext(63), AltY = Ext(21);

}  // namespace

// Runs the key rules alone, with no screen. The exit codes seen are 0 for ENTER, 1 for ESC, 2 for
// Up, 9 for Tab, and the key's own code for the function and paging keys that leave the field.
TEST(IndexFieldKeys, EditingAndExitCodes) {
    common::ScreenContext ctx(common::Program::INDEXEN);
    const common::FieldKeyRules rules = common::IndexFieldVariant(ctx).keys;
    struct Case {
        // Cells for text. The cursor can stand one cell further, where typing is refused: with 3
        // cells, "abcd" gives "Abc".
        int length;
        // Leading blanks survive and trailing ones are dropped: "  ab  " comes back as "  ab". A
        // gap the cursor jumped over is filled: "a", then b in the third cell, gives "a b".
        const char* initial;
        // 1 makes all typed letters capitals ("dl" gives "DL"), 0 only the first. A key such as
        // Right, Home or Ins before it ends that: End, Home, z on "abc" gives "zbc".
        int upper;
        // One string per key, since an extended key is more than a single character.
        std::vector<std::string> keys;
        const char* text;
        int exit;
    } cases[] = {
        {5, "ABCDEFG  ", 0, {Enter}, "ABCDE", 0},          // cut to the field
        {5, "AB", 0, {End, "c", Esc}, "ABc", 1},           // ESC keeps the edit
        {5, "", 0, {"d", "l", Enter}, "Dl", 0},            // the first letter a capital
        {5, "ab", 0, {Right, "x", Enter}, "ax", 0},        // ... not after a move
        {5, "", 1, {"d", "l", Enter}, "DL", 0},
        {3, "", 0, {"a", "b", "c", "d", Enter}, "Abc", 0},  // no room on the marker cell
        {3, "abc", 0, {Ins, "x", Enter}, "abc", 0},         // insert into a full field
        {4, "abc", 0, {Ins, "x", Enter}, "xabc", 0},
        {5, "abcde", 0, {Del, Enter}, "bcde", 0},
        {5, "abcde", 0, {Right, Right, Bksp, Enter}, "acde", 0},
        {6, "abcdef", 0, {Right, Right, F5, Enter}, "ab", 0},
        {6, "abcdef", 0, {End, Left, AltY, Enter}, "abcde", 0},
        {5, "ab", 0, {Down, Left, Bksp, "\x01", Ext(93), Enter}, "ab", 0},  // all ignored
        {6, "  ab  ", 0, {Right, Right, Right, Right, " ", Enter}, "  ab", 0},
        {6, "a", 0, {Home, Right, Right, "b", Enter}, "a b", 0},
        {5, "abc", 0, {End, Home, "z", Enter}, "zbc", 0},
        {5, "ab", 0, {Up}, "ab", 2},
        {5, "ab", 0, {Tab}, "ab", 9},
        {5, "ab", 0, {Ext(15)}, "ab", 15},
        {5, "ab", 0, {Ext(45)}, "ab", 45},
        {5, "ab", 0, {Ext(59)}, "ab", 59},
        {5, "ab", 0, {Ext(62)}, "ab", 62},
        {5, "ab", 0, {Ext(64)}, "ab", 64},
        {5, "ab", 0, {Ext(68)}, "ab", 68},
        {5, "ab", 0, {Ext(73)}, "ab", 73},
        {5, "ab", 0, {Ext(81)}, "ab", 81},
        {5, "ab", 0, {Ext(94)}, "ab", 94},
        {5, "ab", 0, {Ext(134)}, "ab", 134},
    };
    for (const Case& c : cases) {
        const auto r = common::RunFieldKeys(c.length, c.initial, c.upper == 1, rules, c.keys);
        // The keys hold control characters, so the message gives their number instead.
        EXPECT_EQ(r.value, c.text) << c.initial << " / " << c.keys.size() << " keys";
        EXPECT_EQ(r.exitCode, c.exit) << c.initial << " / " << c.keys.size() << " keys";
    }
}

class IndexFieldScreen : public ListEditorScreen {
protected:
    // The field at row 10, column 20; returns the exit code.
    int Edit(int length, int mode, std::string& value, int upper = 0) {
        // The field starts at the cursor, so this has to come right before the call.
        platform::Locate(10, 20);
        // One variable both ways: the mode goes in and the exit code comes out.
        int code = mode;
        common::EditFieldIndex(ctx_, length, code, upper, value, 14, 0);
        return code;
    }
};

TEST_F(IndexFieldScreen, DotsAndMarkerWhileOpenGoneWhenLeft) {
    // The clock runs once a pass: it shows the field as the last key left it.
    common::FieldEditorVariant v = common::IndexFieldVariant(ctx_);
    std::vector<std::string> seen;
    // A copy taken before v.clock is replaced; calling v.clock from inside the new function would
    // call itself without end.
    auto clock = v.clock;
    v.clock = [&](common::ScreenContext& c) {
        // Columns 20 to 25, counted from 0 in the string: five text cells and the marker cell.
        seen.push_back(Row(10).substr(19, 6));
        clock(c);
    };
    // Single bytes of the PC character set, the middle dot and the left-pointing triangle, so one
    // byte is one cell and the substr positions hold.
    const std::string dot = "\xFA", marker = "\x11";
    // END puts the cursor behind "ab", so the d is appended, and stays small because the cursor
    // moved first.
    Script({"key END", "text d", "key ENTER"});
    std::string value = "ab";
    int code = 0;
    platform::Locate(10, 20);
    common::EditFieldWith(ctx_, v, 5, code, 0, value, 14, 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(value, "abd");
    ASSERT_FALSE(seen.empty());
    // Before any key: two letters, three dots and the marker fill the six cells.
    EXPECT_EQ(seen.front(), "ab" + dot + dot + dot + marker);
    // The fourth cell is blank instead of a dot because the cursor stands there.
    EXPECT_EQ(seen.back(), "abd " + dot + marker);
    EXPECT_EQ(Row(10).substr(19, 6), "abd   ");
    // The field is left in colour 11, although the call passed 14.
    EXPECT_EQ(platform::GridFore(10, 20), 11);
    EXPECT_EQ(platform::GridBack(10, 20), 0);
    EXPECT_FALSE(platform::CursorVisible());

    // A full field: the cursor stands on the marker cell, which keeps its mark.
    seen.clear();
    // `code` is 0 again from the ENTER above, so the mode is the same as in the first edit.
    Script({"text xyz", "key ENTER"});
    value.clear();
    platform::Locate(10, 20);
    common::EditFieldWith(ctx_, v, 3, code, 0, value, 14, 0);
    // Three text cells and the marker; the last two of the six cells lie behind this shorter
    // field.
    EXPECT_EQ(seen.back().substr(0, 4), "Xyz" + marker);
}

TEST_F(IndexFieldScreen, ARefusedCharacterSoundsTwoTones) {
    Script({"text abcd", "key ENTER"});
    std::string value;
    const double before = platform::MonotonicSeconds();
    EXPECT_EQ(Edit(3, 0, value), 0);
    EXPECT_EQ(value, "Abc");
    // At 18.2 clock ticks a second, three ticks are about 0.165 s. It is a lower bound only, so a
    // slow machine cannot fail it.
    EXPECT_GE(platform::MonotonicSeconds() - before, 3 / 18.2);  // one tick and two ticks
}

TEST_F(IndexFieldScreen, HotSpotsOfTheModes) {
    struct Case {
        // Decides which spots are live: row 21 column 50 ends the field with F1's code 59 in mode
        // 2 but does nothing in mode 3.
        int mode;
        // Clicks are row, then column. Where a click should do nothing, the TAB after it ends the
        // edit, and exit code 9 shows that the click did not.
        std::vector<std::string> script;
        int exit;
    } cases[] = {
        {2, {"dclick 21 50"}, 59},
        {2, {"dclick 21 55"}, 0},
        {2, {"dclick 21 68"}, 1},
        {2, {"click 21 50", "wait 0.5", "key TAB"}, 9},  // a single click does nothing
        {3, {"dclick 22 77"}, 0},
        {3, {"dclick 23 65"}, 1},
        {3, {"dclick 21 50", "dclick 17 55", "key TAB"}, 9},
        {5, {"dclick 17 59"}, 1},
        {100, {"dclick 22 40", "dclick 17 55", "key TAB"}, 9},
    };
    for (const Case& c : cases) {
        Script(c.script);
        std::string value = "ab";
        EXPECT_EQ(Edit(5, c.mode, value), c.exit) << c.mode << " " << c.script.front();
        EXPECT_EQ(value, "ab");
    }
}

TEST_F(IndexFieldScreen, SearchLabelsAppearAtTheFirstMouseEvent) {
    Script({"key TAB"});
    std::string value;
    Edit(12, 2, value);
    // Columns 48 to 51, where [F1] will stand; with keys alone they stay blank.
    EXPECT_EQ(Row(21).substr(47, 4), std::string(4, ' '));
    Script({"move 5 5", "key TAB"});
    Edit(12, 2, value);
    // [F1] covers columns 48 to 51 and [ENTER] 53 to 59, so the double clicks at 50 and 55 in the
    // test above land on them.
    EXPECT_EQ(Row(21).substr(47, 4), "[F1]");
    EXPECT_EQ(Row(21).substr(52, 7), "[ENTER]");
    EXPECT_EQ(Row(21).substr(60, 3), " \x11 ");
    EXPECT_EQ(platform::GridFore(21, 48), 8);
}

TEST_F(IndexFieldScreen, ModeHundredStartsInInsertMode) {
    Script({"text x", "key ENTER"});
    std::string value = "bc";
    // The x goes in before "bc" and is still a capital; after the Ins key, which counts as a key
    // before it, it would be small.
    EXPECT_EQ(Edit(5, 100, value), 0);
    EXPECT_EQ(value, "Xbc");
    Script({"text x", "key ENTER"});
    // The first edit wrote its result back, so the start text is set again.
    value = "bc";
    EXPECT_EQ(Edit(5, 3, value), 0);
    EXPECT_EQ(value, "Xc");  // overwrite from the first cell
}

// Down is the difference: it accepts with exit code 0 here, while the index editor ignores it.
TEST(ProvinceFieldKeys, DownAcceptsAndTheRestIsTheIndexEditors) {
    common::ScreenContext ctx(common::Program::REGIOLST);
    const common::FieldKeyRules rules = common::ProvinceFieldVariant(ctx).keys;
    // Must outlive the cases, one of which keeps a pointer to its characters.
    const std::string full(64, 'x');
    struct Case {
        int length;
        const char* initial;
        int upper;
        std::vector<std::string> keys;
        std::string text;
        int exit;
    } cases[] = {
        {2, "ut", 1, {Down}, "ut", 0},
        {64, "", 0, {"t", "e", Down}, "Te", 0},  // the first letter a capital, flag 0 or not
        {64, full.c_str(), 0, {End, "y", Enter}, full, 0},  // no room for a 65th
        {6, "abcdef", 0, {Right, F5, Enter}, "a", 0},
        {2, "ab", 1, {Ext(45)}, "ab", 45},
    };
    for (const Case& c : cases) {
        const auto r = common::RunFieldKeys(c.length, c.initial, c.upper == 1, rules, c.keys);
        EXPECT_EQ(r.value, c.text) << c.initial;
        EXPECT_EQ(r.exitCode, c.exit) << c.initial;
    }
}

class ProvinceFieldScreen : public ListEditorScreen {
protected:
    // Gives the screen context REGIOLST as its program; IndexFieldScreen uses the base's default.
    ProvinceFieldScreen() : ListEditorScreen(common::Program::REGIOLST) {}
};

TEST_F(ProvinceFieldScreen, NoMarkerAndTheRowTwentyTwoSpots) {
    common::FieldEditorVariant v = common::ProvinceFieldVariant(ctx_);
    std::vector<std::string> seen;
    auto clock = v.clock;
    v.clock = [&](common::ScreenContext& c) {
        // Columns 12 to 15: the two cells of the field and the two behind it.
        seen.push_back(Row(21).substr(11, 4));
        clock(c);
    };
    Script({"text ab", "key DOWN"});
    // The ## stands in columns 14 and 15, right behind the field, to show what the field does to
    // cells that are not its own.
    platform::Locate(21, 14);
    platform::Print("##");
    // Printing moved the cursor, and the field starts where the cursor is.
    platform::Locate(21, 12);
    std::string value;
    int code = 3;  // not read: no modes here
    common::EditFieldWith(ctx_, v, 2, code, 0, value, 14, 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(value, "Ab");
    EXPECT_EQ(seen.front(), "\xFA\xFA##");  // dots only: the cell behind the field keeps its text
    EXPECT_EQ(seen.back(), "Ab##");          // the cursor behind the field draws nothing
    EXPECT_EQ(Row(21).substr(11, 4), "Ab #");  // the exit blanks one cell further

    struct Case {
        std::vector<std::string> script;
        int exit;
    } cases[] = {
        {{"dclick 22 72"}, 1},
        {{"dclick 22 55"}, 0},
        {{"click 22 60", "wait 0.5", "key TAB"}, 9},
        {{"dclick 23 65", "dclick 21 20", "key TAB"}, 9},  // the index editor's spots are gone
    };
    for (const Case& c : cases) {
        Script(c.script);
        value = "ab";
        // Set again for each case because the edit overwrites it with the exit code.
        code = 5;
        platform::Locate(21, 12);
        common::EditFieldProvince(ctx_, 64, code, 0, value, 14, 0);
        EXPECT_EQ(code, c.exit) << c.script.front();
    }
    // Columns 55 to 61, so the double click at 55 hits the label's first cell and accepts, while
    // the single click at 60 is on it too and does nothing.
    EXPECT_EQ(Row(22).substr(54, 7), "[ENTER]");
    EXPECT_EQ(Row(22).substr(64, 3), " \x11 ");
}
