// The save dialog's key-or-click wait, driven by scripted input.
#include "../support/scripted_screen.h"
#include "common/key_click_wait.h"
#include "platform/screen.h"

namespace {

class SaveDialogWait : public ScriptedScreenTest {
protected:
    SaveDialogWait() : ScriptedScreenTest(common::Program::Quamsumm) {}
    // The wait takes its mode and gives its answer through the same string, so it gets a copy here
    // and the caller's mode stays as it was.
    std::string Wait(const std::string& mode, const std::vector<std::string>& script) {
        Script(script);
        std::string key = mode;
        common::WaitKeyOrClickSaveDialog(ctx_, key);
        return key;
    }
};

}  // namespace

TEST_F(SaveDialogWait, AnswersByKeyAndByDoubleClick) {
    const std::string esc(1, '\x1B'), enter(1, '\r');
    struct {
        const char* mode;
        std::vector<std::string> script;
        std::string answer;
    } cases[] = {
        {"OPSLG", {"text t"}, "T"},
        {"OPSLG", {"key ENTER"}, enter},
        {"OPSLG", {"key F1"}, std::string(1, '\0') + ';'},
        {"OPSLG", {"dclick 22 30"}, enter},          // " Opslaan "
        {"OPSLG", {"dclick 22 40"}, "T"},            // " Terug zonder opslaan "
        {"OPSLG", {"dclick 22 54"}, esc},            // on the label, outside its zone
        {"OPSLG", {"click 22 30", "wait 1", "text x"}, "X"},  // a single click does nothing
        {"", {"dclick 22 30"}, esc},                 // no buttons in other modes
        {"", {"text q"}, "Q"},
    };
    // All cases run on one fixture object, so each starts from the screen and context the case
    // before it left. The first script line names a failing case.
    for (const auto& c : cases) EXPECT_EQ(Wait(c.mode, c.script), c.answer) << c.script[0];
}

TEST_F(SaveDialogWait, ButtonsAppearWithTheFirstMouseEvent) {
    Wait("OPSLG", {"text a"});
    // substr counts from 0, so the first label is looked for from column 26. The labels are 9 and
    // 22 characters wide, which makes the 31 compared below.
    EXPECT_EQ(platform::GridRowText(22).substr(25, 9), std::string(9, ' '));
    Wait("OPSLG", {"move 22 40", "text a"});
    EXPECT_EQ(platform::GridRowText(22).substr(25, 31), " Opslaan  Terug zonder opslaan ");
    // The pointer is on column 40, inside the second label, so that one has colour 14 while the
    // first keeps 8.
    EXPECT_EQ(platform::GridFore(22, 40), 14);
    EXPECT_EQ(platform::GridFore(22, 30), 8);
}
