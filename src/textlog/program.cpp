#include "textlog/program.h"

#include <optional>

#include "common/hand_off.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/output_menu.h"
#include "common/output_startup.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "platform/step_runner.h"
#include "textlog/error_screens.h"
#include "textlog/output.h"
#include "textlog/startup.h"

namespace textlog {

namespace {

[[noreturn]] void TextLogMainExitPath(TextLogState& s) {
    common::ShowHelpLine(s.ctx, " ");
    s.qsoFile.Close();
    platform::CloseAllFiles();
    platform::StartProgram("Quamverw");
}

// One pass of the menu: help line, the menu and the chosen command.
Step MenuPass(TextLogState& s) {
    common::ShowHelpLine(s.ctx, "[ESC]Terug bewerken ");
    const std::string choice = common::TextLogMenuScreen(s.ctx, " " + s.contest.StationCall + " ",
                                                         s.contest.ContestTitle, s.qsoFile.Count(), s.pageBreaks);
    if (choice == "B") {
        s.pageBreaks = 1 - s.pageBreaks;
        return Step::Menu;
    }
    if (choice == "CAT") {
        common::HandOffFolder(s.ctx, "Files");
        common::ShowHelpLine(s.ctx, "[Elke toets] verder");
        platform::PauseForKey(2);
        return Step::FreshStart;
    }
    if (choice == "W") return RunOutput(s, Output::Viewer);
    if (choice == "O") return RunOutput(s, Output::Files);
    TextLogMainExitPath(s);  // ESC, the menu's only other answer
}

Step RunStep(TextLogState& s, Step step) {
    switch (step) {
        case Step::Start:
            common::ClaimWindowOutput();
            StartupRead(s);
            return Step::MenuLoop;
        case Step::FreshStart:
            s.qsoFile.Close();
            platform::ResetRunTime();
            StartupRead(s);
            return Step::MenuLoop;
        case Step::MenuLoop:
            s.pageBreaks = 1;
            common::DrawFlagBackground(s.ctx, 3, 0);
            return Step::Menu;
        case Step::Menu:
            return MenuPass(s);
    }
    return Step::Menu;
}

// No screen shows an error number: a run-time error and any other failure (out of memory
// included) take the way of the phase in force.
std::optional<Step> HandleError(TextLogState& s, Step, int) {
    if (s.phase == Phase::StationAddress) NoStationAddressEnd(s);
    TextLogErrorScreen(s);
}

}  // namespace

void RunTextLog(TextLogState& s) { platform::RunSteps(s, Step::Start, RunStep, HandleError); }

}  // namespace textlog
