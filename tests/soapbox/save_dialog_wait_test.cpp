// The save dialog's key-or-click wait, driven by scripted input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/key_click_wait.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/script.h"

namespace {

class SaveDialogWait : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) / ("sdw-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "temp");
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        platform::ResetProgramFolder();
        ::setenv("QUAM_CLOCK", "2026-02-14T12:00:00", 1);
        platform::InitClock();
        ctx_.MainFont = platform::BuiltinFont(16);
        platform::SelectFont(ctx_.MainFont);
        platform::InitScreen(platform::FontCellWidth(), platform::FontCellHeight());
        ctx_.CellW = platform::FontCellWidth();
        ctx_.CellH = platform::FontCellHeight();
        ctx_.ClockSecondsFont = ctx_.MainFont;
    }
    void TearDown() override {
        ::unsetenv("QUAM_SCRIPT");
        platform::InitScript();
        std::filesystem::current_path(old_);
        platform::ResetProgramFolder();
    }
    std::string Wait(const std::string& mode, const std::vector<std::string>& script) {
        std::string path = (dir_ / "script.txt").string();
        std::ofstream out(path, std::ios::trunc);
        for (const auto& l : script) out << l << "\n";
        out.close();
        ::setenv("QUAM_SCRIPT", path.c_str(), 1);
        platform::InitScript();
        std::string key = mode;
        common::WaitKeyOrClickSaveDialog(ctx_, key);
        return key;
    }

    common::ScreenContext ctx_{common::Program::Quamsumm};
    std::filesystem::path dir_, old_;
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
    for (const auto& c : cases) EXPECT_EQ(Wait(c.mode, c.script), c.answer) << c.script[0];
}

TEST_F(SaveDialogWait, ButtonsAppearWithTheFirstMouseEvent) {
    Wait("OPSLG", {"text a"});
    EXPECT_EQ(platform::GridRowText(22).substr(25, 9), std::string(9, ' '));
    Wait("OPSLG", {"move 22 40", "text a"});
    EXPECT_EQ(platform::GridRowText(22).substr(25, 31), " Opslaan  Terug zonder opslaan ");
    EXPECT_EQ(platform::GridFore(22, 40), 14);
    EXPECT_EQ(platform::GridFore(22, 30), 8);
}
