/*
 * Shows the screens for failures the program cannot simply pass over. Each one first closes the
 * files and takes the failure phase out of force, then draws its text and waits for a key or
 * click. Two of them end the program there; the one about the multiplier list returns, so that the
 * step loop can go on with the start-up.
 */
#include "adif/error_screens.h"

#include "common/cell_text.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/message_panel.h"
#include "common/output_screens.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/screen.h"

namespace adif {

namespace {

// Closes every file; no failure phase is in force from here on.
void CloseEverything(AdifState& s) {
    platform::CloseAllFiles();
    s.qsoFile.Close();
    s.phase = Phase::None;
}

}  // namespace

void NoBaseDataScreenAdif(AdifState& s) {
    CloseEverything(s);
    common::DrawBackgroundPanels(s.ctx);
    common::ShowNoBaseDataTexts(s.ctx, s.dateText);
    std::string key;  // no mode word: any key or double click
    common::WaitKeyOrClickAdif(s.ctx, key);
    platform::NormalEnd();
}

// Returns to HandleError, which answers with the AfterListScreen step: the index file was closed
// here too, so it is reset before the QSO file is opened.
void MultiplierFileErrorScreenAdif(AdifState& s) {
    CloseEverything(s);
    common::ShowMultiplierListMissing(s.ctx, s.dateText);
    std::string key;
    common::WaitKeyOrClickAdif(s.ctx, key);
}

void AdifErrorScreen(AdifState& s) {
    CloseEverything(s);
    common::DrawMessagePanel(s.ctx);
    platform::SetColour(15, 0);
    common::PrintCentred(s.ctx, 9, " Foutmelding ");
    platform::SetColour(7, 0);
    platform::Locate(12, 27);
    platform::Print("Er is wat mis gegaan. Printer?");
    platform::Locate(14, 27);
    platform::Print("Open file? Check alles en probeer");
    platform::Locate(15, 27);
    platform::Print("het opnieuw.");
    common::ShowHelpLine(s.ctx, "Elke toets einde programma");
    std::string key;
    common::WaitKeyOrClickAdif(s.ctx, key);
    platform::NormalEnd();
}

}  // namespace adif
