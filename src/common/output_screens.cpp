/*
 * Puts the bars, failure texts and saved message of the output programs on the screen with direct
 * colour, cursor and print calls. Both failure screens go through DrawErrorTitleBar, which also
 * refreshes the caller's dateText, while DrawOutputTopBar prints a date the caller has already
 * formatted. A colour set here holds for the prints that follow it, so the order of SetColour and
 * print calls matters.
 */
#include "common/output_screens.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/dutch_date.h"
#include "common/help_line.h"
#include "common/message_panel.h"
#include "common/screen_fonts.h"
#include "platform/font.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace common {

void DrawOutputTopBar(ScreenContext& ctx, const std::string& dateText, std::string_view title) {
    ShowHelpLine(ctx, "QUAM - Verwerk programma");
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    // Blanks over all 80 columns come first, so that a longer earlier date or title leaves no
    // remains beside the new texts.
    platform::PrintLine(std::string(80, ' '));
    platform::Locate(1, 2);
    platform::Print(dateText);
    platform::SetColour(2);
    PrintCentred(ctx, 1, title);
}

void DrawErrorTitleBar(ScreenContext& ctx, std::string& dateText, int fg, int bg, std::string_view title) {
    FormatDutchDate(ctx, dateText);
    platform::SetColour(fg, bg);
    platform::Locate(1, 1);
    platform::Print(std::string(80, ' '));
    platform::Locate(1, 1);
    // The leading blank puts the date at column 2, where DrawOutputTopBar has it too.
    platform::Print(" " + dateText);
    PrintCentred(ctx, 1, title);
}

void ShowNoBaseDataTexts(ScreenContext& ctx, std::string& dateText) {
    DrawErrorTitleBar(ctx, dateText, 7, 0, "QUAM Verwerk. Foutmelding");
    ShowHelpLine(ctx, " Geen Begin DATA van QUAM aanwezig. Filenaam: Werkfile.ini ");
    platform::SetColour(4, 0);
    DrawBox(ctx, 8, 10, 20, 70);
    platform::SetColour(11, 0);
    PrintCentred(ctx, 10, "Het file 'Werkfile.ini' is niet aanwezig of staat niet  ");
    PrintCentred(ctx, 12, "in deze Directory. Ga terug naar het QUAM programma");
    PrintCentred(ctx, 14, "en kies daar voor QUAM nieuw beginnen.             ");
    PrintCentred(ctx, 16, "Staat dit programma in de juiste directory?");
    PrintCentred(ctx, 18, "Elke toets  EINDE");
}

void ShowMultiplierListMissing(ScreenContext& ctx, std::string& dateText) {
    platform::ClearScreen();
    DrawErrorTitleBar(ctx, dateText, 7, 4, "MULTI - PREF lijst niet aanwezig.");
    platform::SetColour(11, 6);
    DrawBox(ctx, 6, 5, 19, 75);
    PrintCentred(ctx, 8, "Het juiste MULTI. en PREF. file is niet aanwezig.");
    PrintCentred(ctx, 11, "In het KEUZE. menu kan met de 'S' de schijfinhoud");
    PrintCentred(ctx, 13, "worden gelezen. Kijk naar de file MULTI en MUINFO welke");
    PrintCentred(ctx, 15, "extentie daar achter staat en geef dat in.");
    PrintCentred(ctx, 17, "Ga terug naar CONTEST.beginnen en toets daar de juiste EXTENTIE");
    ShowHelpLine(ctx, "MULTI. of MUINFO. wordt niet gelezen. Juiste directory?  Elke toets");
}

void ShowSavedInFiles(ScreenContext& ctx, const std::string& programFolder, const std::string& name,
                      int titleRow, int titleFg, int folderFont) {
    ShowHelpLine(ctx, "Elke toets");
    DrawMessagePanel(ctx);
    platform::SetColour(titleFg, 0);
    PrintCentred(ctx, static_cast<float>(titleRow), " Gegevens opgeslagen in QUAM FILES map ");
    platform::SetColour(15, 0);
    std::string folder = programFolder + "/" + platform::ResolvePath("Files");
    // Keeps the end of the path, which names the folder itself: of 50 characters the first 9 go,
    // and 41 characters from column 28 end at column 68.
    if (folder.size() > 41) folder = folder.substr(folder.size() - 41);
    platform::SelectFont(FontSlotRef(ctx, folderFont));
    PrintAtCell(ctx, 13, 28, folder);
    // Only the path uses the other font, so the main font must be back before the name is printed.
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(7, 0);
    platform::Locate(15, 31);
    platform::Print(" Naam is ");
    platform::SetColour(14, 0);
    // No Locate comes before this: the name continues where " Naam is " ended, only in another
    // colour.
    platform::Print(platform::UpperCase(name) + " ");
    ShowHelpLine(ctx, "Elke toets");
}

}  // namespace common
