// QUAMSTRT: creates the base data of a new contest and starts the main menu again.
#include "common/base_data_form.h"
#include "common/base_data_program.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/help_line.h"
#include "common/screen_fonts.h"
#include "common/wait_key_upper.h"
#include "newcontest/new_contest.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/process.h"
#include "common/file_error_report.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace newcontest {

namespace {

// Does not return, so the switch cases that call it need no break and nothing after a call to it
// runs.
[[noreturn]] void ExitToMainMenu(common::ScreenContext& ctx) {
    common::ShowHelpLine(ctx, " ");
    platform::StartProgram("QUAMbeg.exe");
}

// Goes from window set-up through the start-up reads, the screen and the proposals to the form,
// then saves and starts the main menu. The form state f carries the values through all of it, so
// the proposals have to be in place before the form runs.
void NewContestMain() {
    NewContestState s;
    auto& ctx = s.ctx;
    auto& f = s.form;
    platform::HideWindow();
    platform::BlockClose();  // the close button never ends this program
    platform::ShowWindow();
    common::SetupScreenFonts(ctx);
    common::SetBaseDataPalette(30);
    common::ApplyColourSchemeFile(ctx, common::colour_files::NewContest);
    platform::SetWindowTitle("QUAM programma Q3TRLX Nieuwe contest beginnen. 2020.27.1");
    common::ShowBaseDataTopBar(ctx, "Start NIEUWE contest");

    // A failed read does not end the program: after a key the form still opens with what was read
    // so far. Fields that ReadStartupFiles sets after the failing point, such as the start time
    // "1200", then keep their initial values. If the data folder stayed unknown, SaveContestFiles
    // refuses to write.
    if (!ReadStartupFiles(s)) {
        platform::CloseAllFiles();
        common::ShowHelpLine(ctx, s.unreadable.empty() ? "Geen file [Werkfile.ini] aanwezig in directory. [Nu maken]."
                                                        : s.unreadable);
        std::string key;
        common::WaitKeyUpper(ctx, key);
    }
    common::BaseDataScreen screen;
    screen.title = " Basisgegevens inbrengen voor NIEUWE contest ";
    screen.values[4] = f.ClockModeText;
    screen.values[8] = f.StartTime;
    screen.dataFolder = f.DataFolder;
    common::DrawBaseDataScreen(ctx, screen, f);
    common::ReadManagerAddress(f);
    common::ShowManagerBlock(ctx, f);

    f.SectionCode.clear();
    f.ContestDate.clear();
    const platform::DateTime now = platform::LocalNow();
    f.ContestDate = ProposedContestDate(ctx, now.year, now.month, s.proposedDateText);
    // The date is ddmmyy, so "080225" gives "25". It is empty when no Saturday was found, and the
    // size test then keeps substr(4, 2) from throwing.
    f.ContestYear = f.ContestDate.size() == 6 ? f.ContestDate.substr(4, 2) : "";
    platform::SetColour(7, 5);
    platform::Locate(12, 20);
    platform::Print(f.ContestDate);
    platform::SetColour(12);
    platform::Print("  > " + s.proposedDateText.substr(0, 14) + " < ");
    // The leading zero keeps two digits in a year such as 2007: "07" stays whole, while "026" is
    // cut to "26". The year is that of the PC's clock, not that of the proposed contest date.
    const std::string yy = "0" + std::to_string(now.year % 100);
    f.ServerBaseName = "SERVER" + yy.substr(yy.size() - 2);

    for (;;) {
        switch (common::RunBaseDataForm(ctx, common::NewContestForm(), f)) {
            case common::FormEnd::At: platform::EndAtOnce();
            case common::FormEnd::Escape:
            case common::FormEnd::Abandon: ExitToMainMenu(ctx);
            // Leaves the switch alone; the loop ends further down, once the name proves to be
            // free.
            case common::FormEnd::Confirmed: break;
        }
        // Another workstation may have taken the name since field 4 accepted it: the form
        // runs again with everything typed, so another name can be given.
        const std::string taken =
            common::BaseNameProblem(f.BaseName, f.PreviousBaseName, f.DataFolder);
        if (taken.empty()) break;
        common::ShowHelpLine(ctx, taken);
        std::string key;
        common::WaitKeyUpper(ctx, key);
    }
    // The save checks folder and name once more, so it can still refuse after the loop accepted
    // them. There is no way back to the form from here: the message is shown and the menu follows.
    const std::string problem = SaveContestFiles(s);
    if (!problem.empty()) {
        common::ShowHelpLine(ctx, problem);
        std::string key;
        common::WaitKeyUpper(ctx, key);
        ExitToMainMenu(ctx);
    }
    common::ShowInfoBox(ctx, "Instellingen voor NIEUWE contest gereed. Succes met de contest.");
    platform::PauseForKey(5);
    ExitToMainMenu(ctx);
}

}  // namespace

}  // namespace newcontest

int main(int argc, char** argv) {
    // Installed before RunProgram so that it is in place for the whole run.
    common::UseDutchFileErrorReport();
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) {
        newcontest::NewContestMain();
    });
}
