/*
 * Closes the files, drops the handler in force, tells the user what went wrong and waits for a
 * key. HandleError picks the screen after a step has failed. Only the multiplier-list screen
 * returns to it, so that the remaining start-up steps can run.
 */
#include "cabrillo/error_screens.h"

#include "cabrillo/waits.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/message_panel.h"
#include "common/output_screens.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/screen.h"

namespace cabrillo {

namespace {

void WaitAnyKey(CabrilloState& s) {
    std::string key;  // no mode word: any key or double click
    WaitKeyOrClickCabrillo(s.ctx, key);
}

}  // namespace

void MultiplierFileErrorScreen(CabrilloState& s) {
    platform::CloseAllFiles();
    s.qsoFile.Close();
    // None stays in force after the return: a later step that fails before a handler is set again
    // ends in CabrilloErrorScreen.
    s.handler = Handler::None;
    common::ShowMultiplierListMissing(s.ctx, s.dateText);
    WaitAnyKey(s);
}

void NoBaseDataScreen(CabrilloState& s) {
    platform::CloseAllFiles();
    s.qsoFile.Close();
    s.handler = Handler::None;
    common::FillRow(s.ctx, 8, 0);
    common::ShowNoBaseDataTexts(s.ctx, s.dateText);
    WaitAnyKey(s);
    // Must not return: the function is declared [[noreturn]], and HandleError has no break behind
    // its call.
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
