/*
 * Draws the error report from the back forwards: backdrop, title row, inner box, then the texts on
 * fixed rows. ShowErrorReport returns after the key or click wait, so it can be used without
 * ending the program; MainMenuErrorHandler wraps it and does end it.
 */
#include "mainmenu/error_report.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/dutch_date.h"
#include "common/error_texts.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/write_failure.h"
#include "platform/files.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/screen.h"

namespace mainmenu {

void ShowErrorReport(MainMenuState& s, const std::string& numberText, const std::string& failedFile) {
    common::ScreenContext& ctx = s.ctx;
    platform::ClearScreen();
    common::FillRow(ctx, 8, 4);
    std::string today;
    common::FormatDutchDate(ctx, today);
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 2, 1, 24, 80);
    // Eighty blanks paint the whole title row first; the date and the centred title are then
    // printed over it.
    platform::SetColour(10, 0);
    platform::Locate(1, 1);
    platform::Print(std::string(80, ' '));
    platform::Locate(1, 2);
    platform::Print(today);
    common::PrintCentred(ctx, 1, "QUAM-CONTEST");
    common::ShowHelpLine(ctx, "[Foutmelding]. Elke toets afsluiten");
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 3, 5, 22, 75);
    platform::SetColour(5, 0);
    platform::Locate(5, 6);
    // 69 characters from column 6 end at column 74, just inside the box edges at 5 and 75.
    platform::Print(std::string(69, '\xC4'));
    platform::SetColour(14);
    common::PrintCentred(ctx, 4, "Foutmelding");
    // The number arrives as text and a fraction is rounded, with halves going to the even side:
    // "2.5" gives 2.
    int number = static_cast<int>(platform::RoundHalfEven(platform::Val(numberText)));
    platform::SetColour(4, 7);
    common::PrintCentred(ctx, 9, " Foutmelding nr." + platform::Str(number) + " ");
    platform::SetColour(14, 0);
    // Without a file the explanation stands on row 11. With one it moves up to row 10, to leave
    // rows 11 and 12 for the file and its folder.
    if (failedFile.empty()) {
        common::PrintCentred(ctx, 11, " " + common::ErrorExplanation(number) + " ");
    } else {
        const common::WriteFailure f = common::DescribeFailure(number, failedFile);
        common::PrintCentred(ctx, 10, " " + common::ErrorExplanation(number, failedFile) + " ");
        platform::SetColour(11, 0);
        common::PrintCentred(ctx, 11, f.file);
        common::PrintCentred(ctx, 12, f.folder);
    }
    platform::SetColour(12, 0);
    common::PrintCentred(ctx, 13, "Raadpleeg de handleidingen in de DOC map");
    platform::SetColour(11);
    common::PrintCentred(ctx, 15, "Geef deze foutmelding door aan de ");
    common::PrintCentred(ctx, 16, "maker van het programma met een   ");
    common::PrintCentred(ctx, 17, "beschrijving van hoe het ontstaat.");
    platform::SetColour(13);
    common::PrintCentred(ctx, 19, "Controleer eerst de virus scanner of beveiligng");
    std::string key;  // empty mode: only a key ends the wait
    common::WaitKeyOrClickMainMenu(ctx, key);
}

void MainMenuErrorHandler(MainMenuState& s, int number, const std::string& failedFile) {
    platform::CloseAllFiles();
    // Cleared before the report is drawn, so code that reads the flag during the report already
    // finds it false.
    s.errorReportInForce = false;
    ShowErrorReport(s, platform::Str(number), failedFile);
    // Runs after the wait has ended. Row 14 is one the report leaves free, between the manual hint
    // on 13 and the request on 15.
    platform::SetColour(13, 0);
    common::PrintCentred(s.ctx, 14, " Foutmelding ");
    platform::EndAtOnce();
}

}  // namespace mainmenu
