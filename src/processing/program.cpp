/*
 * Drives the log processing program as a chain of steps: RunStep does the work of one step and
 * returns the next, and RunSteps keeps this going from FullStart. The menu is where the paths
 * part, into lists, results, folders or another program. An error goes to HandleError, which picks
 * the next step from s.handler, so each part of the program must set that field before work that
 * can fail.
 */
#include "processing/program.h"

#include <optional>

#include "common/hand_off.h"
#include "common/help_line.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/step_runner.h"
#include "platform/window.h"
#include "processing/browser.h"
#include "processing/error_screens.h"
#include "processing/main_screen.h"
#include "processing/menu_screen.h"
#include "processing/multipliers.h"
#include "processing/result.h"
#include "processing/selection.h"
#include "processing/startup.h"

namespace processing {
namespace {

const std::string kEsc(1, '\x1B');

// Closes the files before the other program starts. It never returns, which is why the menu cases
// that call it have no break.
[[noreturn]] void Start(ProcessingState& s, const char* program) {
    platform::CloseAllFiles();
    s.qsoFile.Close();
    platform::StartProgram(program);
}

[[noreturn]] void LeaveProcessing(ProcessingState& s) {
    common::ShowHelpLine(s.ctx, " ");
    Start(s, "QUAMbeg.exe");
}

// ProcessingMenuLoop: one choice of the menu and where it leads.
Step MenuChoice(ProcessingState& s) {
    s.menuKey = ProcessingMenuScreen(s);
    common::ShowHelpLine(s.ctx, " ");
    // An empty list becomes the whole log before any choice is acted on, so the result and the
    // list steps start from a count.
    if (s.listCount == 0) s.listCount = s.qsoFile.Count();
    if (s.menuKey == "HELP") return Step::Manual;
    if (s.menuKey == "R") return Step::Result;
    if (s.menuKey == kEsc) LeaveProcessing(s);
    // An extended key is a zero byte followed by a code. An empty key, a plain character or a lone
    // zero byte goes to the main screen, so menuKey[1] exists below.
    if (s.menuKey.empty() || s.menuKey[0] != '\0' || s.menuKey.size() < 2) return Step::MainScreen;
    // A code of 59 gives case 1, the call search, and 68 gives case 10, which leaves the program.
    switch (static_cast<unsigned char>(s.menuKey[1]) - 58) {
        case 3: Start(s, "QUAMTcab.exe");
        case 4: Start(s, "QUAMADIF.exe");
        case 5: Start(s, "QUAMTlog.exe");
        case 6: Start(s, "Dupescan.exe");
        case 7: Start(s, "Bonusmrk.exe");
        case 0: return Step::ListAll;
        case 1:
            // Undoes the count filled in above, as the search starts with an empty list.
            s.listCount = 0;
            return Step::CallSearch;
        case 2:
            s.selectionKind = 0;
            return Step::Selection;
        case 8: return Step::FilesFolder;
        case 9: Start(s, "QUAMinpt.exe");
        case 10: LeaveProcessing(s);
        default: return Step::MainScreen;
    }
}

Step RunStep(ProcessingState& s, Step step) {
    switch (step) {
        case Step::FullStart:
            platform::HideWindow();
            return Step::StartUp;
        case Step::StartUp:
            ProcessingStartUp(s);
            // HandleError resumes at this same step after a failed multiplier read, so whatever
            // ProcessingStartUp does after that read is skipped in that case.
            return Step::AfterMultipliers;
        case Step::AfterMultipliers:
            ProcessingStartUpRest(s);
            return Step::MainScreen;
        case Step::MainScreen:
            ProcessingMainScreen(s);
            return Step::Menu;
        case Step::Menu:
            return MenuChoice(s);
        case Step::Result:
            common::ShowHelpLine(s.ctx, "Moment geduld.");
            ComputeResult(s, false);
            platform::RestorePage(2);
            return Step::MainScreen;
        case Step::Manual:
            common::ShowHelpLine(s.ctx, "[Moment] geduld");
            common::HandOffFile(s.ctx, "doc\\QUAM informatie.pdf");
            // Goes through the start-up again, but not through FullStart, so the window is not
            // hidden.
            return Step::StartUp;
        case Step::FilesFolder:
            common::HandOffFolder(s.ctx, "FILES");
            common::ShowHelpLine(s.ctx, "[Elke toets] verder");
            return Step::StartUp;
        case Step::ListAll:
        case Step::CallSearch:
        case Step::CallSearchScan:
        case Step::Selection:
        case Step::ZoneSelection:
            return ListStep(s, step);
        case Step::BrowseFull:
        case Step::BrowsePage:
        case Step::BrowseHeading:
        case Step::BrowseRows:
            return BrowseStep(s, step);
    }
    return Step::MainScreen;
}

// The error handling in force decides where an error leads.
std::optional<Step> HandleError(ProcessingState& s, Step, int number) {
    switch (s.handler) {
        case Handler::NoBaseData:
            NoBaseDataScreen(s);
        case Handler::MultiplierFile:
            MultiplierFileErrorScreen(s);
            return Step::AfterMultipliers;
        case Handler::ErrorScreen:
            ProcessingErrorScreen(s, number);
            // The general error screen leads to a complete restart, with the window hidden first.
            return Step::FullStart;
        case Handler::None:
            return std::nullopt;
    }
    throw platform::RunError(number);
}

}  // namespace

void LogProcessingMain(ProcessingState& s) { platform::RunSteps(s, Step::FullStart, RunStep, HandleError); }

}  // namespace processing
