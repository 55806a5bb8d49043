// The updater's members of the shared families: its key-or-click wait with the three arrow
// buttons, its help line with five markup colours, and its field editor's keys.
#include <gtest/gtest.h>

#include "../support/scripted_screen.h"
#include "common/field_editor.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace {

const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');
// Short names for the key table. They stand after their sources because variables in one file are
// initialised in the order written.
const std::string Enter = kEnter, Esc = kEsc;
std::string Ext(int code) { return platform::ExtKey(code); }

class UpdaterScreen : public ScriptedScreenTest {
protected:
    UpdaterScreen() : ScriptedScreenTest(common::Program::Quamupd1) {}
    // The mode goes in and the key comes out through one string. The last second is kept in the
    // fixture, so it carries over between the waits of one test.
    std::string Wait(const std::string& mode) {
        std::string key = mode;
        common::WaitKeyOrClickUpdater(ctx_, key, lastSecond_);
        return key;
    }
    // Foreground and background of a cell.
    static std::pair<int, int> Colours(int row, int col) {
        return {platform::GridFore(row, col), platform::GridBack(row, col)};
    }
    int lastSecond_ = 0;
};

}  // namespace

TEST_F(UpdaterScreen, ArrowButtonsOfTheModeWord) {
    struct Case {
        const char* mode;
        std::vector<std::string> script;
        // Input that hits no button must not end the wait, so those cases finish with a key whose
        // result proves the clicks were passed over. "aa" shows that the mode word is case
        // sensitive: its double click does nothing and F1 ends the wait. Ctrl+Left has extended
        // code 115, the byte of s, and upper-casing turns it into 83, the byte of S.
        std::string key;
    } cases[] = {
        {"AA", {"dclick 2 76"}, kEsc},
        {"AA", {"dclick 2 77"}, kEsc},
        {"AA", {"dclick 23 65"}, kEsc},
        {"AA", {"dclick 23 71"}, kEnter},
        // Between the lower buttons, and outside them.
        {"AA", {"dclick 23 67", "dclick 23 69", "dclick 12 40", "text q"}, "Q"},
        {"AA", {"click 23 71", "wait 0.5", "wheel 1", "rclick 2 76", "text j"}, "J"},
        {"", {"dclick 2 76", "dclick 23 71", "text j"}, "J"},  // the error screen: keys only
        {"aa", {"dclick 2 76", "key F1"}, Ext(platform::key::F1)},
        {"AA", {"key CTRL+LEFT"}, Ext('S')},  // the code byte is upper-cased too
    };
    for (const Case& c : cases) {
        Script(c.script);
        EXPECT_EQ(Wait(c.mode), c.key) << "'" << c.mode << "' " << c.script.front();
    }
}

TEST_F(UpdaterScreen, ButtonsLightUnderThePointerOnly) {
    Script({"move 23 71", "text x"});
    Wait("AA");
    EXPECT_EQ(Colours(23, 71), (std::pair{14, 4}));
    // Offset 69 is column 70, so these are columns 70 to 72, with the arrow in column 71 under the
    // pointer.
    EXPECT_EQ(platform::GridRowText(23).substr(69, 3), " \x10 ");
    EXPECT_EQ(Colours(23, 65), (std::pair{7, 26}));
    EXPECT_EQ(Colours(2, 75), (std::pair{4, 1}));
    EXPECT_EQ(platform::GridRowText(2).substr(73, 3), " \x11 ");

    // Wipes the buttons drawn by the first wait, so that anything found there afterwards was drawn
    // by the second.
    platform::SetColour(0, 0);
    platform::ClearScreen();
    Script({"move 23 71", "text x"});
    Wait("");
    EXPECT_EQ(platform::GridRowText(23).substr(69, 3), "   ");
    EXPECT_EQ(Colours(23, 71), (std::pair{0, 0}));
}

TEST_F(UpdaterScreen, ASecondWaitingKeyIsDropped) {
    common::KeyClickVariant v = common::UpdaterKeyClickVariant("AA", lastSecond_);
    // Copied before the member is replaced: a lambda that called v.clock would call itself without
    // end.
    const auto clock = v.clock;
    // The clock can run many times during one wait; the flag lets the keys be pushed only once.
    bool typed = false;
    v.clock = [&] {
        // Two keys arrive while the wait runs.
        if (!typed) {
            platform::PushKey("j");
            platform::PushKey("x");
            typed = true;
        }
        clock();
    };
    EXPECT_EQ(common::WaitKeyOrClick(ctx_, v).key, "J");
    EXPECT_FALSE(platform::KeyWaiting());
}

TEST_F(UpdaterScreen, HelpLineMarkup) {
    common::ShowHelpLineUpdater(ctx_, "[Elke toets] einde en terug naar de QUAM instellingen.");
    const std::string row = platform::GridRowText(25);
    // The brackets take no cells, which leaves 52 characters: (80 - 52) / 2 gives 14 blanks and a
    // start in column 15. The ten characters of "Elke toets" fill columns 15 to 24.
    EXPECT_EQ(row.substr(14, 52), "Elke toets einde en terug naar de QUAM instellingen.");
    EXPECT_EQ(row.substr(0, 14), std::string(14, ' '));
    EXPECT_EQ(Colours(25, 15), (std::pair{3, 0}));
    EXPECT_EQ(Colours(25, 24), (std::pair{3, 0}));
    EXPECT_EQ(Colours(25, 25), (std::pair{7, 0}));

    // Each colour once; a "[" right behind a "]" is text. Centred on the characters that are
    // not markup (6 of 13): column 38.
    common::ShowHelpLineUpdater(ctx_, "{a}b~c[d]e][f");
    EXPECT_EQ(platform::GridRowText(25).substr(37, 7), "abcde[f");
    // One pair for each shown character. The opening brace switches to 11, the closing one to 15,
    // the tilde to 8, "[" to 3 and "]" to 7. The second "]" is not shown, and the "[" behind it
    // keeps colour 7.
    const std::pair<int, int> expected[] = {{11, 0}, {15, 0}, {8, 0}, {3, 0},
                                            {7, 0},  {7, 0},  {7, 0}};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Colours(25, 38 + i), expected[i]) << i;
    // The cursor stays behind the text.
    EXPECT_EQ(platform::CursorRow(), 25);
    // Centring counted six characters but seven are shown, in columns 38 to 44.
    EXPECT_EQ(platform::CursorCol(), 45);
}

TEST(UpdaterField, KeyTable) {
    common::ScreenContext ctx(common::Program::Quamupd1);
    int lastSecond = 0;
    const common::FieldKeyRules rules = common::UpdaterFieldVariant(ctx, lastSecond).keys;
    const std::string F5 = Ext(63), AltY = Ext(21), Down = Ext(80), Right = Ext(77),
                      End = Ext(79), Ins = Ext(82);
    struct Case {
        int length;
        const char* initial;
        int upper;
        std::vector<std::string> keys;
        // Typing overwrites at the cursor: Right, x turns "ab" into "ax". With upper set only the
        // typed letter is raised, giving "aX". F5 empties the field wherever the cursor stands,
        // and the next letter becomes a capital, as it does in a field that starts empty.
        const char* text;
        // Enter and Down give 0, Esc 1, Up 2 and Tab 9; the other keys that leave the field return
        // their own extended code.
        int exit;
    } cases[] = {
        {5, "abc", 0, {Right, "x", F5, "q", "r", Enter}, "Qr", 0},  // the first key again
        {5, "abc", 0, {End, F5, Enter}, "", 0},
        {6, "abcdef", 0, {Right, Right, AltY, Enter}, "ab", 0},    // from the cursor on
        {5, "ab", 0, {End, "c", Down}, "abc", 0},                  // Down accepts
        {3, "", 0, {"a", "b", "c", "d", Enter}, "Abc", 0},         // nothing on the marker cell
        {3, "abc", 0, {Ins, "x", Enter}, "abc", 0},                // nor into a full field
        {5, "ab", 0, {Right, "x", Esc}, "ax", 1},
        {5, "ab", 1, {Right, "x", Enter}, "aX", 0},
        {5, "ab", 0, {Ext(72)}, "ab", 2},
        {5, "ab", 0, {"\t"}, "ab", 9},
        {5, "ab", 0, {Ext(15)}, "ab", 15},
        {5, "ab", 0, {Ext(45)}, "ab", 45},
        {5, "ab", 0, {Ext(59)}, "ab", 59},
        {5, "ab", 0, {Ext(64)}, "ab", 64},
        {5, "ab", 0, {Ext(73)}, "ab", 73},
        {5, "ab", 0, {Ext(81)}, "ab", 81},
        {5, "ab", 0, {Ext(94)}, "ab", 94},
        {5, "ab", 0, {Ext(134)}, "ab", 134},
    };
    for (const Case& c : cases) {
        const auto r = common::RunFieldKeys(c.length, c.initial, c.upper == 1, rules, c.keys);
        EXPECT_EQ(r.value, c.text) << c.initial << " / " << c.keys.size() << " keys";
        EXPECT_EQ(r.exitCode, c.exit) << c.initial << " / " << c.keys.size() << " keys";
    }
}
