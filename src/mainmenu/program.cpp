/*
 * Runs the main menu as a chain of steps: RunStep does the work of one step and returns the next,
 * and platform::RunSteps drives it from Step::Start. All steps share one MainMenuState. The
 * start-up steps lead to the main screen and the menu, and MenuChoice turns the chosen number into
 * another step or hands control to another program.
 */
#include "mainmenu/program.h"

#include <optional>

#include "common/hand_off.h"
#include "common/colour_preset.h"
#include "common/help_line.h"
#include "common/write_failure.h"
#include "mainmenu/contest_list.h"
#include "mainmenu/error_report.h"
#include "mainmenu/exit_screen.h"
#include "mainmenu/handover.h"
#include "mainmenu/help_programs.h"
#include "mainmenu/menu_screen.h"
#include "mainmenu/results_screens.h"
#include "mainmenu/startup.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/step_runner.h"

namespace mainmenu {
namespace {

// Leaves a one-line file on disk, closed before QUAMVERW.exe is started.
void WriteStrtverw() {
    int h = platform::FreeHandle();
    platform::OpenFile(h, "temp\\Strtverw.tmp", platform::FileMode::Output);
    platform::PrintTextLine(h, "VERW");
    platform::CloseFile(h);
}

// The menu loop: one choice, then the step it leads to.
Step MenuChoice(MainMenuState& s) {
    int item = MainMenuScreen(s);
    common::ShowHelpLine(s.ctx, "::... ...::");
    switch (item) {
        // HandOver is declared [[noreturn]], so the cases that end in it need no break.
        case 0: HandOver(s, "QUAMSTRT.exe");
        case 1: return Step::ContestList;
        case 2: HandOver(s, "QUAMinpt.exe");
        case 3:
            SaveWindowPositionMainMenu(s);
            WriteStrtverw();
            platform::StartProgram("QUAMVERW.exe", "START");
        case 4: HandOver(s, "QUAMSUMM.exe");
        case 5: HandOver(s, "QUAMTCAB.exe");
        case 6: HandOver(s, "QUAMwijz.exe");
        case 7: return Step::HelpPrograms;
        case 8: return Step::Results;
        case 9: HandOver(s, "QUAM.exe");
        case 10:
            common::ShowHelpLine(s.ctx, "73's de [Q3TRLX].");
            return Step::Exit;
        case kResultFontSize: return Step::AfterFontChange;
        // Returns straight to the menu, so neither the start-up steps nor the drawing of the main
        // screen run again.
        case kResultColour:
            common::CycleColourScheme(s.ctx);
            return Step::Menu;
        default: return Step::Help;
    }
}

// The returned step decides how much is redone: FullReentry reads the data again before drawing,
// MainScreen only draws, and Menu keeps the screen as it is. OpenContest picks its own next step.
Step RunStep(MainMenuState& s, Step step) {
    switch (step) {
        case Step::Start:
            StartupFirstSteps(s);
            return Step::AfterFontChange;
        case Step::AfterFontChange:
            StartupWindowSteps(s);
            return Step::FullReentry;
        case Step::FullReentry:
            StartupRead(s);
            return Step::MainScreen;
        case Step::MainScreen:
            DrawMainScreen(s);
            return Step::Menu;
        case Step::Menu:
            return MenuChoice(s);
        case Step::ContestList:
            return OpenContest(s);
        case Step::HelpPrograms:
            HelpProgramsMenu(s);
            return Step::MainScreen;
        case Step::Results:
            MainMenuResults(s);
            return Step::FullReentry;
        case Step::Help:
            common::ShowHelpLine(s.ctx, "[Moment] geduld");
            common::HandOffFile(s.ctx, "doc\\QUAM informatie.pdf");
            return Step::FullReentry;
        case Step::Exit:
            ExitScreen(s);
    }
    return Step::Menu;
}

// The error report, once in force, takes out of memory and the like as any run-time error.
std::optional<Step> HandleError(MainMenuState& s, Step, int number, const std::exception& e) {
    // Without the report in force no next step is given, and the error is left to
    // platform::RunSteps.
    if (!s.errorReportInForce) return std::nullopt;
    MainMenuErrorHandler(s, number, common::FailedFileOf(e));
}

}  // namespace

void RunMainMenu(MainMenuState& s) { platform::RunSteps(s, Step::Start, RunStep, HandleError); }

}  // namespace mainmenu
