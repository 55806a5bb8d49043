/*
 * Ends the text log with a message, either a full panel for a general failure or a single help
 * line for a missing station address. Both ways close the files first, then wait for the user and
 * finish through NormalEnd, so callers should not count on going on afterwards.
 */
#include "textlog/error_screens.h"

#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/message_panel.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/screen.h"

namespace textlog {

namespace {

void CloseEverything(TextLogState& s) {
    s.qsoFile.Close();
    platform::CloseAllFiles();
}

// Any key or a double click anywhere: the mode word is never "CHECK" here.
void WaitAnyKey(TextLogState& s) {
    // The key is dropped; only the wait matters.
    std::string key;
    common::WaitKeyOrClickOverwrite(s.ctx, key);
}

}  // namespace

void TextLogErrorScreen(TextLogState& s) {
    // Files are closed before the wait, so none stays open while the message stands.
    CloseEverything(s);
    common::DrawMessagePanel(s.ctx);
    platform::SetColour(15, 0);
    common::PrintCentred(s.ctx, 10, " Foutmelding ");
    platform::SetColour(7, 0);
    platform::Locate(13, 27);
    platform::Print("Er is wat mis gegaan. Geen stick?");
    platform::Locate(15, 27);
    platform::Print("Open file? Check alles en probeer");
    platform::Locate(17, 27);
    platform::Print("het opnieuw.");
    common::ShowHelpLine(s.ctx, "Elke toets einde programma");
    WaitAnyKey(s);
    platform::NormalEnd();
}

void NoStationAddressEnd(TextLogState& s) {
    CloseEverything(s);
    common::ShowHelpLine(s.ctx, "Geen adres van zendamateur aanwezig");
    WaitAnyKey(s);
    platform::NormalEnd();
}

}  // namespace textlog
