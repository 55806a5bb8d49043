/*
 * Runs the program as a chain of steps, each of which names the next. Start and FreshStart both
 * read the start-up data and lead through the multiplier list, the claimed score and the QSO file
 * to the menu. MenuPass shows the menu once and carries out the answer, which leads to a fresh
 * start, back to the menu or out of the program. When a step fails, HandleError uses the handler
 * stored in the state to choose a screen and, if the program can go on, the step to continue with.
 */
#include "cabrillo/program.h"

#include <optional>

#include "cabrillo/checklist.h"
#include "cabrillo/error_screens.h"
#include "cabrillo/log_output.h"
#include "cabrillo/menu_screen.h"
#include "cabrillo/send_info.h"
#include "cabrillo/startup.h"
#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/morse.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/step_runner.h"

namespace cabrillo {

namespace {

void SwitchVersion(CabrilloState& s) {
    // Swaps 0 and 1 (1 - 0 = 1, 1 - 1 = 0), so the flag must hold one of these. MenuPass then
    // returns to the menu without a fresh start, and item 3 is drawn with the new version.
    s.versionFlag = static_cast<int16_t>(1 - s.versionFlag);
    platform::WriteWholeFile(kVersionFlagFile, platform::NumberText(s.versionFlag) + platform::LineEnd);
}

[[noreturn]] void LeaveCabrillo(CabrilloState& s) {
    common::ShowHelpLine(s.ctx, " ");
    s.qsoFile.Close();
    platform::CloseAllFiles();
    s.handler = Handler::None;
    // Control must not come back from here, so the files are closed first.
    platform::StartProgram("QUAMBEG");
}

Step RunStep(CabrilloState& s, Step step) {
    switch (step) {
        case Step::Start:
            FirstStart(s);
            StartupRead(s);
            return Step::MultiplierList;
        case Step::FreshStart:
            // The commands come here with the QSO file open; it is closed first because the
            // OpenQsoFile step opens it again.
            s.qsoFile.Close();
            platform::ResetRunTime();
            StartupRead(s);
            return Step::MultiplierList;
        case Step::MultiplierList:
            LoadMultiplierList(s);
            return Step::ClaimedScore;
        case Step::ClaimedScore:
            CountClaimedScore(s);
            return Step::OpenQsoFile;
        case Step::OpenQsoFile:
            OpenQsoFileAndTopBar(s);
            return Step::MenuEntry;
        case Step::MenuEntry:
            // From here on a failure in the menu or a command ends the program through
            // CabrilloErrorScreen.
            s.handler = Handler::General;
            return Step::Menu;
        case Step::Menu:
            return MenuPass(s);
    }
    return Step::Menu;
}

// The handler in force takes any failure: the screens show no error number, so a run-time error
// and any other failure (out of memory included) take the same way.
std::optional<Step> HandleError(CabrilloState& s, Step failed, int) {
    switch (s.handler) {
        case Handler::MultiplierList:
            MultiplierFileErrorScreen(s);
            // A failed list still lets the score be counted; a failed count goes on behind it.
            return failed == Step::MultiplierList ? Step::ClaimedScore : Step::OpenQsoFile;
        case Handler::BaseData:
            // Declared [[noreturn]], so control does not fall into the cases below.
            NoBaseDataScreen(s);
        case Handler::General:
        case Handler::None:
            break;
    }
    CabrilloErrorScreen(s);
}

}  // namespace

Step MenuPass(CabrilloState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 3, 1, 23, 80);
    platform::SetColour(8, 1);
    common::PrintCentred(ctx, 24, common::MorseLine(s.log.contest.StationCall));
    common::ShowHelpLine(ctx, "[ESC]Terug hoofdmenu [ENTER]Keuze [V]ersie van Cabrillofile ");
    const std::string answer = CabrilloMenuScreen(s);

    platform::SetColour(7, 4);
    if (answer == "X") SwitchVersion(s);
    // Saved while the menu is still on the screen and before a command draws over it;
    // ShowSavedConfirmation restores this page.
    platform::SavePage(6);
    if (answer == "CAT") {
        common::HandOffFolder(s.ctx, "Files");
        common::ShowHelpLine(ctx, "[Elke toets] verder");
        platform::PauseForKey(2);
        return Step::FreshStart;
    }
    if (answer == "\x1B") LeaveCabrillo(s);
    if (answer == "I") {
        s.sendInfoAnswer = CabrilloSendInfoScreen(s);
        // Only "A" writes the instructions; any other answer shows the menu again without reading
        // the start-up data anew.
        return s.sendInfoAnswer == "A" ? WriteSendInstructions(s) : Step::Menu;
    }
    if (answer == "B") return CheckBaseDataScreen(s);
    if (answer == "W") return WriteCommand(s);
    if (answer == "O") return SaveCommand(s);
    return Step::Menu;  // the version switch
}

void RunCabrillo(CabrilloState& s) { platform::RunSteps(s, Step::Start, RunStep, HandleError); }

}  // namespace cabrillo
