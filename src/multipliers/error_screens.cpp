/*
 * Shows the two full error messages of the multiplier program and waits for an answer. The first,
 * for missing base data, ends the program whatever key is pressed. The second closes the files,
 * describes the failure from the error number, file and cause held in the state, and returns
 * unless the answer is ESC. Both leave the answer in s.key.
 */
#include "multipliers/error_screens.h"

#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/dutch_date.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/write_failure.h"
#include "multipliers/panels.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/runtime.h"
#include "platform/screen.h"

namespace multipliers {

// Draws its own boxes and does without DrawMessagePanelMultiplier, which prints the contest title
// and station banner from the state.
void NoBaseDataScreenMultiplier(MultiplierState& s) {
    auto& ctx = s.ctx;
    std::string date;
    common::FormatDutchDate(ctx, date);
    common::DrawFlagBackground(ctx, 8, 0);
    platform::Locate(1, 1);
    // The whole row is blanked first, so nothing older shows beside the date and the heading.
    platform::Print(std::string(80, ' '));
    platform::Locate(1, 1);
    platform::Print(" " + date);
    platform::SetColour(2, 0);
    common::PrintCentred(ctx, 1, "QUAM Verwerk. Foutmelding");
    common::ShowHelpLine(ctx, " Geen [Begin DATA van QUAM] aanwezig. Filenaam: Werkfile.ini ");

    platform::SetColour(3, 1);
    common::DrawBox(ctx, 7, 8, 21, 72);
    platform::SetColour(4, 0);
    common::DrawBox(ctx, 8, 10, 20, 70);
    platform::SetColour(15, 4);
    common::PrintCentred(ctx, 8, " Foutmelding ");
    platform::SetColour(7, 0);
    common::PrintCentred(ctx, 10, "Het file 'Werkfile.ini' is niet aanwezig of staat niet");
    common::PrintCentred(ctx, 12, "in deze Directory. Ga terug naar het QUAM.KEUZE");
    common::PrintCentred(ctx, 14, "programma en maak een file aan met QUAM Beginnen");
    common::PrintCentred(ctx, 16, "of wijzig de Directory.");
    platform::SetColour(14);
    common::PrintCentred(ctx, 18, "Elke toets ... EINDE");

    common::WaitKeyOrClickResult(ctx, s.key);
    platform::NormalEnd();
}

void MultiplierErrorScreen(MultiplierState& s) {
    auto& ctx = s.ctx;
    platform::CloseAllFiles();
    // The panel leaves colour 15 on 0 set, and the lines printed next rely on that.
    DrawMessagePanelMultiplier(s);
    platform::Locate(17, 27);
    platform::Print("Er is wat mis gegaan. Printer?");
    platform::Locate(18, 27);
    platform::Print("Open file? Check alles en probeer");
    platform::Locate(19, 27);
    platform::Print("het opnieuw.");
    common::WriteFailure failure = common::DescribeFailure(s.errorNumber, s.errorFile);
    // A cause recorded with the error takes the place of the one derived from its number; an empty
    // one leaves the derived text.
    if (!s.errorCause.empty()) failure.cause = s.errorCause;
    common::PrintWriteFailureLines(ctx, 20, failure);
    platform::SetColour(15, 4);
    common::PrintCentred(ctx, 13, " Foutmelding ");
    common::ShowHelpLine(ctx, "[ESC]Einde. Elke toets start programma opnieuw");
    common::WaitKeyOrClickResult(ctx, s.key);
    // Any other key falls through to the return, which the caller takes as the wish to restart.
    if (s.key == std::string(1, '\x1B')) platform::EndAtOnce();
}

}  // namespace multipliers
