// The processing program's key-or-click wait (driven by scripted input) and its field editor
// (keys in, text and exit code out).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/keys.h"
#include "processing/waits.h"
#include "scripted_screen.h"

using namespace processing;

namespace {

const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');
std::string Ext(int code) { return platform::ExtKey(code); }

class ProcessingWait : public ScriptedScreenTest {
protected:
    ProcessingWait() : ScriptedScreenTest(common::Program::Quamverw) {}
    std::string Wait(const std::string& mode) {
        std::string key = mode;
        WaitKeyOrClickProcessing(ctx_, key);
        return key;
    }
};

}  // namespace

TEST_F(ProcessingWait, LabelsKeysAndTheCatchAllPerMode) {
    struct Case {
        const char* mode;
        std::vector<std::string> script;
        std::string expected;
    } cases[] = {
        {"INF", {"text z"}, "Z"},
        {"INF", {"key F1"}, Ext(platform::key::F1)},
        {"INF", {"dclick 20 54"}, "Z"},  // the spot starts a column left of " [Zones] "
        {"INF", {"dclick 20 11"}, "A"},
        {"INF", {"dclick 20 65"}, kEsc},
        {"INF", {"dclick 10 10"}, kEsc},  // off the labels
        {"INF1", {"dclick 20 18"}, "A"},
        {"INF1", {"dclick 20 56", "text q"}, kEsc},  // no [Zones] on the ITU screen
        {"MED", {"dclick 22 55"}, kEsc},
        {"MEDD", {"click 21 49", "wait 1", "text n"}, "N"},  // a single click gives nothing
        {"DUBB", {"dclick 17 45"}, "J"},
        {"DUBB", {"dclick 17 50"}, kEsc},
        {"CHECK", {"dclick 18 46"}, "O"},
        {"CSV", {"dclick 17 38"}, "O"},
        {"", {"dclick 3 3"}, kEsc},
        {"", {"text y"}, "Y"},
    };
    for (const Case& c : cases) {
        Script(c.script);
        EXPECT_EQ(Wait(c.mode), c.expected) << c.mode << " " << c.script[0];
    }
}

TEST_F(ProcessingWait, ColourHeartIsLiveOnlyInTheResultAndCsvModes) {
    for (const char* mode : {"INF", "INF1", "CSV", "MED", "DUBB", ""}) {
        std::filesystem::remove(dir_ / "temp" / "Kleurnre");
        Script({"dclick 1 69", "wait 1", "text k"});
        const bool live = std::string(mode) == "INF" || std::string(mode) == "INF1" || std::string(mode) == "CSV";
        EXPECT_EQ(Wait(mode), live ? "K" : kEsc) << mode;
        EXPECT_EQ(std::filesystem::exists(dir_ / "temp" / "Kleurnre"), live) << mode;
    }
}

TEST_F(ProcessingWait, KeysTypedBeforeTheWaitAreDropped) {
    platform::PushKey("a");
    Script({"text b"});
    EXPECT_EQ(Wait("INF"), "B");
}

TEST(ProcessingField, KeysGiveTextAndExitCode) {
    const common::FieldKeyRules rules = ProcessingFieldVariant().keys;
    struct Case {
        int length;
        const char* start;
        std::vector<std::string> keys;
        const char* text;
        int exit;
    } cases[] = {
        {6, "PA3X  ", {kEnter}, "PA3X", 0},
        {3, "PA3XYZ", {kEnter}, "PA3", 0},                       // longer than the field
        {6, "PA3X", {"d", "l", kEsc}, "DL3X", 1},                 // ESC keeps the edit
        {6, "PA3X", {Ext(75), "\b", Ext(84), kEnter}, "PA3X", 0},  // Left, Backspace, Shift+F1
        {6, "PA3X", {Ext(80)}, "PA3X", 9},
        {6, "PA3X", {"\t"}, "PA3X", 9},
        {6, "PA3X", {Ext(72)}, "PA3X", 2},
        {6, "PA3X", {Ext(77), Ext(77), Ext(64), kEnter}, "PA", 0},  // F6 clears from the cursor
        {6, "PA3X", {Ext(77), Ext(21), "K", kEnter}, "PK", 0},      // Alt+Y likewise
        {6, "PA3X", {Ext(63)}, "PA3X", 63},
        {6, "PA3X", {Ext(65)}, "PA3X", 65},
        {6, "PA3X", {Ext(45)}, "PA3X", 45},
        {6, "PA3X", {Ext(15)}, "PA3X", 15},
        {6, "PA3X", {Ext(73)}, "PA3X", 73},
        {6, "PA3X", {Ext(81)}, "PA3X", 81},
        {6, "PA3X", {Ext(94)}, "PA3X", 94},
        {6, "PA3X", {Ext(134)}, "PA3X", 134},
        {7, "", {"p", "a", "{", "/", "=", " ", "1", kEnter}, "PA{/= 1", 0},
        {6, "", {"-", ".", ",", "@", "_", "a", kEnter}, "A", 0},   // refused characters
        {3, "ABC", {Ext(79), "D", kEnter}, "ABC", 0},              // end-mark cell: refused
        {3, "ABC", {Ext(79), Ext(83), kEnter}, "ABC", 0},          // Del there: nothing
        {3, "AB", {Ext(82), "X", "Y", kEnter}, "XAB", 0},          // insert until full
        {4, "AB", {Ext(79), Ext(75), Ext(83), kEnter}, "A", 0},    // Del at the cursor
        {4, "ABCD", {Ext(71), Ext(77), "\b", kEnter}, "BCD", 0},
    };
    for (const Case& c : cases) {
        const common::FieldRunResult r = common::RunFieldKeys(c.length, c.start, true, rules, c.keys);
        EXPECT_EQ(r.value, c.text) << c.start << " keys " << c.keys.size();
        EXPECT_EQ(r.exitCode, c.exit) << c.start << " keys " << c.keys.size();
    }
}

namespace {

class ProcessingFieldScreen : public ProcessingWait {
protected:
    // A field of 6 at row 19, column 30, starting with "PA3X"; returns the exit code.
    int Edit(int mode, const std::vector<std::string>& script, std::string* text = nullptr) {
        Script(script);
        platform::Locate(19, 30);
        int code = mode;
        std::string value = "PA3X";
        EditFieldProcessing(ctx_, 6, code, value, 14, 4);
        if (text) *text = value;
        return code;
    }
};

}  // namespace

TEST_F(ProcessingFieldScreen, MouseSpotsAndWheelOfTheModes) {
    struct Case {
        int mode;
        std::vector<std::string> script;
        int exit;
    } cases[] = {
        {15, {"dclick 10 5"}, 0},                  // a double click off the spots is Enter
        {15, {"dclick 19 47"}, 0},                 // [Enter]
        {15, {"dclick 19 57"}, 1},                 // back arrow
        {15, {"dclick 2 75"}, 1},
        {15, {"move 12 30", "wheel -1"}, 1},       // the wheel over the form: up is ESC
        {15, {"move 12 30", "wheel 1"}, 0},        // down is Enter
        {15, {"move 5 5", "wheel 1", "key F3"}, 61},  // outside the form it does nothing
        {19, {"move 12 30", "wheel 1", "key F3"}, 61},  // the date field: down only on the arrow
        {19, {"move 19 57", "wheel 1"}, 0},
        {13, {"move 3 3", "wheel 1"}, 0},          // mode 13: down anywhere
        {13, {"dclick 19 57"}, 1},
        {1, {"dclick 20 60"}, 1},
        {4, {"dclick 22 55"}, 1},
        {6, {"dclick 25 44"}, 59},                 // "F1" on the help line
        {6, {"dclick 22 50"}, 59},
        {3, {"dclick 21 48"}, 60},                 // " F2 " of the search dialog
        {3, {"dclick 21 51"}, 59},
        {1, {"dclick 22 55", "key F3"}, 0},        // another mode's arrow is no spot: Enter
    };
    for (const Case& c : cases) EXPECT_EQ(Edit(c.mode, c.script), c.exit) << c.mode << " " << c.script[0];
}

TEST_F(ProcessingFieldScreen, HeartSwitchesTheColourAndTheFieldGoesOn) {
    std::string text;
    EXPECT_EQ(Edit(15, {"dclick 1 69", "wait 1", "text d", "key ENTER"}, &text), 0);
    EXPECT_EQ(text, "DA3X");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "temp" / "Kleurnre"));
}
