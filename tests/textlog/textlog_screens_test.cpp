// The text log program's menu, overwrite wait and name field, driven by scripted input on a
// screen of the built-in font.
#include "../support/scripted_screen.h"
#include "common/field_editor.h"
#include "common/key_click_wait.h"
#include "common/output_menu.h"
#include "platform/fileops.h"
#include "platform/keys.h"

namespace {

const std::string kEsc(1, '\x1B');

class TextLogScreens : public ScriptedScreenTest {
protected:
    TextLogScreens() : ScriptedScreenTest(common::Program::QUAMTLOG) {}

    // The input is queued first, because the menu reads it while it runs and returns only once a
    // choice is made.
    std::string Menu(const std::vector<std::string>& script, int flag = 1) {
        Script(script);
        return common::TextLogMenuScreen(ctx_, " PA9TST ", "QUAM contest 2026", 9, flag);
    }
    // The wait takes its mode and hands back its key through one string, so the mode is copied
    // into a variable that can be overwritten.
    std::string Wait(const std::string& mode, const std::vector<std::string>& script) {
        Script(script);
        std::string key = mode;
        common::WaitKeyOrClickOverwrite(ctx_, key);
        return key;
    }
    // The exit code starts at -1, which no case expects, so an editor that leaves it unset fails
    // the test. The cursor is placed before the editor starts.
    common::FieldRunResult Edit(const std::string& start, const std::vector<std::string>& script) {
        Script(script);
        platform::Locate(16, 42);
        common::FieldRunResult r{start, -1};
        common::EditFieldAdif(ctx_, 8, r.exitCode, 1, r.value, 14, 0);
        return r;
    }
};

}  // namespace

TEST_F(TextLogScreens, MenuKeysAndClicks) {
    struct Case {
        std::vector<std::string> script;
        // The arrows run round a ring of four: W, O, CAT, Esc. Up from W lands on Esc, and four
        // Downs come back to W. B lies outside the ring and is reached by its letter or a double
        // click. A typed w does not pick W: the Enter after it returns O.
        std::string choice;
    } cases[] = {
        {{"key ENTER"}, "W"},
        {{"key DOWN", "key ENTER"}, "O"},
        {{"key UP", "key UP", "key ENTER"}, "CAT"},
        {{"key UP", "key ENTER"}, kEsc},  // the last item leaves
        {{"key DOWN", "key DOWN", "key DOWN", "key DOWN", "key ENTER"}, "W"},
        {{"text b"}, "B"},
        {{"key DOWN", "key ESC"}, kEsc},
        {{"text w", "key ENTER"}, "O"},  // no shortcut letters
        {{"dclick 14 40"}, "O"},
        {{"dclick 16 40"}, kEsc},
        {{"dclick 18 27"}, "B"},
        {{"dclick 20 60"}, kEsc},
        {{"dclick 2 75"}, kEsc},
        {{"click 15 40", "wait 1", "key ENTER"}, "CAT"},  // a single click selects only
        {{"move 14 58", "wait 0.5", "key ENTER"}, "W"},  // past the items' columns
    };
    for (const Case& c : cases) EXPECT_EQ(Menu(c.script), c.choice) << c.script.front() << " " << c.script.back();

    const struct {
        int flag;
        std::string line;
    } flags[] = {{1, "[B] Paginawissel staat nu AAN"}, {0, "[B] Paginawissel staat nu UIT"}, {2, ""}};
    for (const auto& f : flags) {
        Menu({"key ESC"}, f.flag);
        EXPECT_EQ(platform::GridRowText(18).find("Paginawissel") != std::string::npos, !f.line.empty()) << f.flag;
        // Row text counts from 0 and screen columns from 1, so offset 25 is column 26. That puts
        // the B of "[B]" in column 27, the cell double-clicked above.
        if (!f.line.empty()) {
            EXPECT_EQ(platform::GridRowText(18).substr(25, f.line.size()), f.line);
        }
    }
}

TEST_F(TextLogScreens, OverwriteWait) {
    struct Case {
        std::string mode;
        std::vector<std::string> script;
        // Typed letters come back as capitals. A single click on the O spot does not end the wait,
        // so the x typed after it is the result.
        std::string key;
    } cases[] = {
        {"CHECK", {"text o"}, "O"},
        {"CHECK", {"dclick 18 45"}, "O"},
        {"CHECK", {"dclick 20 60"}, kEsc},
        {"CHECK", {"dclick 10 10"}, "\r"},  // anywhere else: Enter, a new name
        {"CHECK", {"click 18 45", "wait 1", "text x"}, "X"},
        {"", {"dclick 18 45"}, "\r"},  // no spots in another mode
        {"", {"key F1"}, platform::ExtKey(platform::key::F1)},
    };
    for (const Case& c : cases) EXPECT_EQ(Wait(c.mode, c.script), c.key) << c.script.front();
}

TEST_F(TextLogScreens, NameField) {
    struct Case {
        std::vector<std::string> script;
        // The cursor starts behind LOG, so three backspaces empty the field; Enter is then ignored
        // until x is typed, which is stored as X. Enter is also refused on "LOG..", and one
        // backspace leaves "LOG.", which is accepted.
        std::string value;
        // 0 when the name is accepted, 1 when the field is left by Esc or by the spot on row 20.
        int exitCode;
    } cases[] = {
        {{"text _-.", "key ENTER"}, "LOG_-.", 0},          // taken here, unlike in the ADIF program
        {{"text \"*:<>?|", "key ENTER"}, "LOG", 0},        // path signs are refused
        {{"text [\\]^/", "key ENTER"}, "LOG", 0},          // and these dropped
        {{"key BKSP", "key BKSP", "key BKSP", "key ENTER", "text x", "key ENTER"}, "X", 0},  // no empty name
        {{"text ..", "key ENTER", "key BKSP", "key ENTER"}, "LOG.", 0},  // nor ".."
        {{"key ESC"}, "LOG", 1},
        {{"dclick 14 44"}, "LOG", 0},  // the Enter spot lies above the field
        {{"dclick 20 60"}, "LOG", 1},
    };
    for (const Case& c : cases) {
        const common::FieldRunResult r = Edit("LOG", c.script);
        EXPECT_EQ(r.value, c.value) << c.script.front();
        EXPECT_EQ(r.exitCode, c.exitCode) << c.script.front();
    }
}
