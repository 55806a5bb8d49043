// The ADIF program's file-name field, menu and key-or-click wait, driven by scripted input on
// a screen of the built-in font.
#include "../support/scripted_screen.h"
#include "common/field_editor.h"
#include "common/key_click_wait.h"
#include "common/output_menu.h"
#include "platform/fileops.h"
#include "platform/keys.h"

namespace {

// The menu and the wait return this same string for the ESC key and for several double clicks, and
// the menu also for its last item, so a caller cannot tell these apart.
const std::string kEsc(1, '\x1B');

// Each helper loads its script first and then calls one screen function, which runs on that input
// until it returns. The tests judge the result and what is left on the screen or in temp.
class AdifScreens : public ScriptedScreenTest {
protected:
    AdifScreens() : ScriptedScreenTest(common::Program::QUAMADIF) {}

    // The editor writes the text and the exit code back into r. The code starts at -1, which no
    // case expects, so an editor that returns without setting it fails the test.
    common::FieldRunResult Edit(const std::string& start, const std::vector<std::string>& script) {
        Script(script);
        platform::Locate(15, 42);
        common::FieldRunResult r{start, -1};
        common::EditFieldAdif(ctx_, 8, r.exitCode, 1, r.value, 14, 0);
        return r;
    }
    std::string Menu(const std::vector<std::string>& script, int32_t count = 9) {
        Script(script);
        return common::AdifMenuScreen(ctx_, " PA9TST ", "QUAM contest 2026  ", count);
    }
    // The string works both ways: it goes in as the mode word and comes back as the key that ended
    // the wait.
    std::string Wait(const std::string& mode, const std::vector<std::string>& script) {
        Script(script);
        std::string key = mode;
        common::WaitKeyOrClickAdif(ctx_, key);
        return key;
    }
};

}  // namespace

// The key rules run here through RunFieldKeys, without a screen or a script, so a plain TEST is
// enough. With "AB" the cursor starts behind the B; two Rights move it two places on, and the "c"
// gives "AB  C" with the gap filled by blanks. F6 cuts from the cursor to the end: Home and Right
// in "ABCD" leave "A".
TEST(AdifNameField, KeysOfTheNameField) {
    using platform::ExtKey;
    namespace key = platform::key;
    const common::FieldKeyRules rules = common::AdifFieldVariant().keys;
    struct Case {
        std::string start;
        std::vector<std::string> keys;
        std::string value;
        // Enter gives 0 and ESC 1. Another key that ends the edit gives a number of its own, such
        // as 63 for F5; Tab and Down share 9.
        int exitCode;
    } cases[] = {
        {"PA9TST", {"x", "y", "\r"}, "PA9TSTXY", 0},  // behind the name, letters as capitals
        {"ABCDEFGH", {"x", ExtKey(key::Left), "y", "\r"}, "ABCDEFGY", 0},  // full: Left first
        {"ABCDEFGH", {ExtKey(key::Home), ExtKey(key::Ins), "x", "\r"}, "ABCDEFGH", 0},
        {"ABCDEFGH", {ExtKey(key::Home), "x", "\r"}, "XBCDEFGH", 0},  // overwrite takes it
        {"AB", {ExtKey(key::Right), ExtKey(key::Right), "c", "\r"}, "AB  C", 0},
        {"AB", {"x", "\x1B"}, "ABX", 1},  // ESC keeps what was edited
        {"AB", {ExtKey(key::Home), ExtKey(key::Left), "\b", ExtKey(30), "\r"}, "AB", 0},
        {"AB", {"-", ".", "_", "/", "\"", "*", "1", "\r"}, "AB1", 0},  // no punctuation
        {"AB", {":", "<", ">", "?", "|", "\x7F", "=", "\r"}, "AB=", 0},  // nor a path sign
        {"ABCD", {ExtKey(key::Home), ExtKey(key::Right), ExtKey(key::F6), "\r"}, "A", 0},
        {"AB", {ExtKey(key::F5)}, "AB", 63},
        {"AB", {ExtKey(key::F7)}, "AB", 65},
        {"AB", {ExtKey(key::Down)}, "AB", 9},
        {"AB", {"\t"}, "AB", 9},
        {"AB", {ExtKey(key::Up)}, "AB", 2},
        {"AB", {ExtKey(45)}, "AB", 45},  // Alt+X
        {"AB", {ExtKey(104)}, "AB", 104},  // Alt+F1
    };
    for (const Case& c : cases) {
        const common::FieldRunResult r = common::RunFieldKeys(8, c.start, true, rules, c.keys, true);
        EXPECT_EQ(r.value, c.value) << c.keys.front();
        EXPECT_EQ(r.exitCode, c.exitCode) << c.keys.front();
    }
    // Path signs sound the refusal; the punctuation the field never takes is dropped silently.
    common::FieldEditCore core(8, "AB", true, rules, true);
    // Both keys leave "AB" as it was, so the value alone cannot tell a refusal from a silent drop.
    // The core is asked key by key for that reason.
    EXPECT_EQ(core.HandleKey(":"), common::FieldKeyResult::Refused);
    EXPECT_EQ(core.HandleKey("-"), common::FieldKeyResult::Ignored);
}

// Six backspaces empty "PA9TST". The Enter that follows does not end the edit, so the "q" still
// arrives and the second Enter returns "Q".
TEST_F(AdifScreens, EnterTakesNoEmptyNameAndTheSpotsAnswer) {
    common::FieldRunResult r = Edit("PA9TST", {"key BKSP", "key BKSP", "key BKSP", "key BKSP", "key BKSP",
                                               "key BKSP", "key ENTER", "text q", "key ENTER"});
    EXPECT_EQ(r.value, "Q");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(Edit("PA9TST", {"dclick 15 49"}).exitCode, 0);  // the field itself is the Enter spot
    EXPECT_EQ(Edit("PA9TST", {"dclick 20 66"}).exitCode, 1);  // the back arrows
    EXPECT_EQ(Edit("PA9TST", {"dclick 2 77"}).exitCode, 1);
    // The closing ESC gives the 1. Had the single click counted as Enter, the code would be 0.
    EXPECT_EQ(Edit("PA9TST", {"click 15 45", "wait 1", "key ESC"}).exitCode, 1);  // a single click

    // The heart steps the colour and the editing goes on.
    r = Edit("PA9TST", {"dclick 2 71", "text x", "key ENTER"});
    // The "x" lands behind the name, so the colour step moved neither the cursor nor the text.
    EXPECT_EQ(r.value, "PA9TSTX");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(platform::FileExists("temp\\Kleurnrg"));
}

// The items from top to bottom give W, O, F, CAT and ESC, and the bar wraps at both ends. Row 14
// is O, row 15 F and row 17 the last item; on row 15 the mouse moves the bar from column 26 to 60.
// Alt+F1 acts as Up because 104 is the code of "h" and its capital is 72, the code of Up.
TEST_F(AdifScreens, MenuKeysAndClicks) {
    const std::vector<std::string> down = {"key DOWN"};
    struct Case {
        std::vector<std::string> script;
        std::string choice;
    } cases[] = {
        {{"key ENTER"}, "W"},
        {{"key UP", "key ENTER"}, kEsc},
        {{"key DOWN", "key DOWN", "key DOWN", "key DOWN", "key ENTER"}, kEsc},
        {{"key DOWN", "key DOWN", "key ENTER"}, "F"},
        {{"key DOWN", "key DOWN", "key DOWN", "key ENTER"}, "CAT"},
        {{"key DOWN", "key ESC"}, kEsc},
        {{"key DOWN", "key DOWN", "key DOWN", "key DOWN", "key F1", "key ENTER"}, "W"},  // 5 -> 1
        {{"text w", "key ENTER"}, "O"},  // no shortcut letters
        {{"key ALT+F1", "key ENTER"}, kEsc},  // code 104 upper-cased is Up
        {{"dclick 14 40"}, "O"},
        {{"dclick 17 40"}, kEsc},
        {{"dclick 2 75"}, kEsc},
        {{"dclick 20 60"}, kEsc},
        {{"click 14 40", "wait 1", "key ENTER"}, "O"},  // a single click selects only
        {{"move 15 25", "wait 0.5", "key ENTER"}, "W"},
        {{"move 15 26", "wait 0.5", "key ENTER"}, "F"},
        {{"move 15 61", "wait 0.5", "key ENTER"}, "W"},
        {{"move 15 60", "wait 0.5", "key ENTER"}, "F"},
        {{"key DOWN", "dclick 2 71", "wait 0.5", "key ENTER"}, "O"},  // the heart keeps the bar
    };
    for (const Case& c : cases) EXPECT_EQ(Menu(c.script), c.choice) << c.script.front() << " " << c.script.back();
    EXPECT_TRUE(platform::FileExists("temp\\Kleurnrg"));

    // The choice is dropped here; the check reads the screen the menu left behind.
    Menu({"key ENTER"}, 2);
    EXPECT_NE(platform::GridRowText(20).find(" Aanwezig 2 QSO's "), std::string::npos);
}

// The mode "CHECK" gives the screen its Yes spot on row 17, and a double click elsewhere counts as
// ESC. A typed letter comes back as a capital. After the single click the wait goes on until the
// "x".
TEST_F(AdifScreens, WaitForTheOverwriteQuestion) {
    struct Case {
        std::string mode;
        std::vector<std::string> script;
        std::string key;
    } cases[] = {
        {"CHECK", {"text o"}, "O"},
        {"CHECK", {"dclick 17 45"}, "O"},
        {"CHECK", {"dclick 20 58"}, kEsc},
        {"CHECK", {"dclick 10 10"}, kEsc},  // anywhere else
        {"CHECK", {"click 17 45", "wait 1", "text x"}, "X"},
        {"", {"dclick 17 45"}, kEsc},  // no spots in another mode
        {"PA9TST", {"key F1"}, platform::ExtKey(platform::key::F1)},
    };
    for (const Case& c : cases) EXPECT_EQ(Wait(c.mode, c.script), c.key) << c.script.front();
}
