#include "cabrillo/error_screens.h"

#include "cabrillo/waits.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/dutch_date.h"
#include "common/help_line.h"
#include "common/message_panel.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/screen.h"

namespace cabrillo {

namespace {

// Row 1: a bar with today's date and a centred title.
void TitleBar(CabrilloState& s, int fg, int bg, std::string_view title) {
    common::FormatDutchDate(s.ctx, s.dateText);
    platform::SetColour(fg, bg);
    platform::Locate(1, 1);
    platform::Print(std::string(80, ' '));
    platform::Locate(1, 1);
    platform::Print(" " + s.dateText);
    common::PrintCentred(s.ctx, 1, title);
}

void WaitAnyKey(CabrilloState& s) {
    std::string key;  // no mode word: any key or double click
    WaitKeyOrClickCabrillo(s.ctx, key);
}

}  // namespace

void MultiplierFileErrorScreen(CabrilloState& s) {
    platform::CloseAllFiles();
    s.qsoFile.Close();
    s.handler = Handler::None;
    platform::ClearScreen();
    TitleBar(s, 7, 4, "MULTI - PREF lijst niet aanwezig.");
    platform::SetColour(11, 6);
    common::DrawBox(s.ctx, 6, 5, 19, 75);
    common::PrintCentred(s.ctx, 8, "Het juiste MULTI. en PREF. file is niet aanwezig.");
    common::PrintCentred(s.ctx, 11, "In het KEUZE. menu kan met de 'S' de schijfinhoud");
    common::PrintCentred(s.ctx, 13, "worden gelezen. Kijk naar de file MULTI en MUINFO welke");
    common::PrintCentred(s.ctx, 15, "extentie daar achter staat en geef dat in.");
    common::PrintCentred(s.ctx, 17, "Ga terug naar CONTEST.beginnen en toets daar de juiste EXTENTIE");
    common::ShowHelpLine(s.ctx, "MULTI. of MUINFO. wordt niet gelezen. Juiste directory?  Elke toets");
    WaitAnyKey(s);
}

void NoBaseDataScreen(CabrilloState& s) {
    platform::CloseAllFiles();
    s.qsoFile.Close();
    s.handler = Handler::None;
    common::FillRow(s.ctx, 8, 0);
    TitleBar(s, 7, 0, "QUAM Verwerk. Foutmelding");
    common::ShowHelpLine(s.ctx, " Geen Begin DATA van QUAM aanwezig. Filenaam: Werkfile.ini ");
    platform::SetColour(4, 0);
    common::DrawBox(s.ctx, 8, 10, 20, 70);
    platform::SetColour(11, 0);
    common::PrintCentred(s.ctx, 10, "Het file 'Werkfile.ini' is niet aanwezig of staat niet  ");
    common::PrintCentred(s.ctx, 12, "in deze Directory. Ga terug naar het QUAM programma");
    common::PrintCentred(s.ctx, 14, "en kies daar voor QUAM nieuw beginnen.             ");
    common::PrintCentred(s.ctx, 16, "Staat dit programma in de juiste directory?");
    common::PrintCentred(s.ctx, 18, "Elke toets  EINDE");
    WaitAnyKey(s);
    platform::NormalEnd();
}

void CabrilloErrorScreen(CabrilloState& s) {
    platform::CloseAllFiles();
    s.qsoFile.Close();
    s.handler = Handler::None;
    common::DrawMessagePanel(s.ctx);
    platform::SetColour(15, 0);
    common::PrintCentred(s.ctx, 9, " Foutmelding ");
    platform::SetColour(7);
    platform::Locate(13, 27);
    platform::Print("Er is wat mis gegaan.");
    platform::Locate(15, 27);
    platform::Print("Check alles en probeer");
    platform::Locate(16, 27);
    platform::Print("het opnieuw.");
    common::ShowHelpLine(s.ctx, "Elke toets einde programma");
    WaitAnyKey(s);
    platform::NormalEnd();
}

}  // namespace cabrillo
