/*
 * Draws the two screens that stop normal work: one for a missing work file, one for other errors.
 * Each first sets the handler to None, then paints its message and blocks in
 * WaitKeyOrClickProcessing until there is input. They differ in what follows: the first always
 * ends the program, the second ends it on ESC and otherwise returns to its caller.
 */
#include "processing/error_screens.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/dutch_date.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "platform/files.h"
#include "platform/numtext.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "processing/waits.h"

namespace processing {

void NoBaseDataScreen(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    s.handler = Handler::None;
    common::FormatDutchDate(ctx, s.dateText);
    common::DrawStandardFrames(ctx);
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    // Eighty blanks wipe the whole top row; the cursor is then set back to column 1 so that the
    // date lands at the start of the cleared row.
    platform::Print(std::string(80, ' '));
    platform::Locate(1, 1);
    platform::Print(" " + s.dateText);
    platform::SetColour(2, 0);
    common::PrintCentred(ctx, 1, "QUAM Verwerk. Foutmelding");
    common::ShowHelpLine(ctx, " Geen Begin DATA van QUAM aanwezig. Filenaam: Werkfile.ini ");
    platform::SetColour(4, 0);
    common::DrawBoxEntry(ctx, 8, 10, 20, 70);
    common::PrintCentred(ctx, 8, " Foutmelding ");
    platform::SetColour(7);
    common::PrintCentred(ctx, 10, "Het file werkfile.ini is niet aanwezig of staat niet");
    common::PrintCentred(ctx, 12, "in deze Directory. Ga terug naar het QUAM.KEUZE");
    common::PrintCentred(ctx, 14, "programma en maak een file aan met QUAM Beginnen");
    common::PrintCentred(ctx, 16, "of wijzig de Directory.");
    platform::SetColour(14);
    common::PrintCentred(ctx, 18, "Elke toets ... EINDE");
    WaitKeyOrClickProcessing(ctx, s.menuKey);
    // The header declares this function [[noreturn]], so no path may be added that gets past this
    // call.
    platform::NormalEnd();
}

void ProcessingErrorScreen(ProcessingState& s, int number) {
    common::ScreenContext& ctx = s.ctx;
    // Files are closed before anything is drawn, so none stays open while the message waits for a
    // key.
    platform::CloseAllFiles();
    s.qsoFile.Close();
    s.handler = Handler::None;
    DrawMessagePanelDialog(ctx);
    platform::SetColour(14, 0);
    common::PrintCentred(ctx, 17, " Foutmelding " + platform::Str(number) + " ");
    platform::SetColour(15, 0);
    platform::Locate(19, 27);
    platform::Print("Er is wat mis gegaan.");
    platform::Locate(20, 27);
    platform::Print("Open file? Check alles en probeer");
    platform::Locate(21, 27);
    platform::Print("het opnieuw.");
    common::ShowHelpLine(ctx, "[ESC]Einde Elke toets start programma opnieuw");
    WaitKeyOrClickProcessing(ctx, s.editText);
    // The wait leaves the key in editText, replacing what was there. Only the single character 27
    // ends the program here.
    if (s.editText == "\x1B") platform::NormalEnd();
}

}  // namespace processing
