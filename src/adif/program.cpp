/*
 * Runs the program as a chain of steps, each of which does its work and returns the next one. The
 * start-up steps lead to the menu, which repeats until a choice asks for a fresh start or starts
 * another program. A failure goes to HandleError, which chooses the screen by the phase stored in
 * the state, so a stage has to set its phase before the work that may fail.
 */
#include "adif/program.h"

#include <optional>

#include "adif/error_screens.h"
#include "adif/output.h"
#include "adif/startup.h"
#include "common/hand_off.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/output_menu.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/step_runner.h"

namespace adif {

namespace {

[[noreturn]] void ReturnToProcessingAdif(AdifState& s) {
    s.qsoFile.Close();
    platform::CloseAllFiles();
    platform::StartProgram("Quamverw");
}

Step RunStep(AdifState& s, Step step) {
    switch (step) {
        case Step::Start:
            FirstStart(s);
            StartupRead(s);
            return Step::MultiplierList;
        case Step::FreshStart:
            // Closed by hand before StartupRead assigns a new state over the one that holds this
            // file.
            s.qsoFile.Close();
            platform::ResetRunTime();
            StartupRead(s);
            return Step::MultiplierList;
        case Step::MultiplierList:
            CheckMultiplierList(s);
            return Step::OpenQsoFile;
        // The multiplier list is not read again on this way, as the same failure would bring the
        // same screen back.
        case Step::AfterListScreen:
            ResetIndexFile(s);
            return Step::OpenQsoFile;
        case Step::OpenQsoFile:
            OpenQsoFileAndHeading(s);
            return Step::MenuEntry;
        case Step::MenuEntry:
            s.phase = Phase::Menu;
            return Step::Menu;
        case Step::Menu:
            return MenuPass(s);
    }
    return Step::Menu;
}

// The failure phase in force takes any failure: the screens show no error number, so a run-time
// error and any other failure (out of memory included) take the same way.
std::optional<Step> HandleError(AdifState& s, Step, int) {
    // The first case does not fall through, since its screen never returns. The multiplier-list
    // screen has set the phase to None, so a further failure in AfterListScreen or OpenQsoFile
    // ends on the general error screen.
    switch (s.phase) {
        case Phase::SetUp:
            NoBaseDataScreenAdif(s);
        case Phase::MultiplierList:
            MultiplierFileErrorScreenAdif(s);
            return Step::AfterListScreen;
        case Phase::Menu:
        case Phase::None:
            break;
    }
    AdifErrorScreen(s);
}

}  // namespace

Step MenuPass(AdifState& s) {
    common::DrawBackgroundPanels(s.ctx);
    common::ShowHelpLine(s.ctx, "[ESC]Terug hoofdmenu");
    const std::string choice =
        common::AdifMenuScreen(s.ctx, s.callLabel, s.contest.ContestTitle, s.qsoFile.Count());
    platform::SetColour(7, 4);
    // Keeps the picture with the menu on it; ShowSavedInFilesAdif puts it back.
    platform::SavePage(6);
    if (choice == "CAT") {
        common::HandOffFolder(s.ctx, "Files");
        common::ShowHelpLine(s.ctx, "[Elke toets] verder");
        return Step::FreshStart;
    }
    if (choice == "\x1B") ReturnToProcessingAdif(s);
    if (choice == "W") return RunOutput(s, Output::Viewer);
    if (choice == "O") return RunOutput(s, Output::Files);
    if (choice == "F") return RunOutput(s, Output::Export);
    return Step::Menu;
}

void RunAdif(AdifState& s) { platform::RunSteps(s, Step::Start, RunStep, HandleError); }

}  // namespace adif
