// The dialogs over the editing screen: the save question, the help page, the confirmation of a
// save, and the error line.
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/screen_fonts.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "soapbox/screens.h"
#include "soapbox/text_files.h"

namespace soapbox {

namespace fonts = common::output_fonts;

namespace {

// Each number names the place where a dialog keeps the screen beneath it. Saving and restoring
// must use the same one, and two numbers keep the help page from overwriting the dialog's copy.
constexpr int kDialogPage = 24;
constexpr int kHelpPage = 2;

// The black panel of the save question and of the save confirmation, with its title.
void DrawPanel(SoapboxProgram& s, int haloFg, const char* title) {
    // The halo colour is the one colour that differs between the two uses: 8 for the question, 0
    // for the confirmation.
    platform::SetColour(haloFg, 8);
    common::DrawBoxHaloFramed(s.ctx, 16, 23, 22, 58);
    platform::SetColour(0, 0);
    common::DrawBox(s.ctx, 16, 23, 22, 58);
    platform::SetColour(8);
    DrawRule(18, 25, 32);
    SelectFont(s, fonts::FontMonoLarge);
    platform::SetColour(14);
    common::PrintCentredPixel(s.ctx, 16.8f, title);
    // The screen font is back before returning, because both callers go on to print a line on the
    // grid.
    SelectFont(s, fonts::FontScreen);
}

}  // namespace

// Asks what to do with the text and returns the next step; it does not save anything itself. The
// screen beneath is kept first and put back before any answer is acted on, so the editor finds its
// page as it was.
Step ExitSaveDialog(SoapboxProgram& s) {
    platform::SavePage(kDialogPage);
    common::ShowHelpLine(s.ctx, "[ENTER]Opslaan [T]erug zonder opslaan [ESC]Annuleren");
    DrawPanel(s, 8, " Opslaan ");
    platform::SetColour(15);
    common::PrintCentred(s.ctx, 20, "[T]erug zonder opslaan ");
    // The mode word goes in and the answer comes back in the same string.
    std::string answer = "OPSLG";
    common::WaitKeyOrClickSaveDialog(s.ctx, answer);
    platform::RestorePage(kDialogPage);
    // Only X, ESC and T are tested. Every other answer, ENTER included, counts as a wish to save.
    if (answer == "X" || answer == "\x1B") return Step::EditorWait;
    if (answer == "T") return Step::Menu;
    return Step::SaveThenMenu;
}

// The text is written before the panel is drawn, so an error thrown while writing leaves the
// confirmation unshown. The screen beneath is not kept, and the panel stays until a later step
// draws over it.
void SaveSoapboxText(SoapboxProgram& s) {
    WriteSoapboxText(s.ed);
    DrawPanel(s, 0, " Afsluiten ");
    platform::SetColour(15);
    common::PrintCentred(s.ctx, 20, "Tekst is opgeslagen");
    platform::PauseUntilKey(2);
}

// Replaces the whole editing screen with the help page and restores it afterwards. The editor's
// text and cursor data are not touched.
void ShowEditorHelp(SoapboxProgram& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SavePage(kHelpPage);
    common::DrawStandardFrames(ctx);
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 3, 1, 23, 80);
    platform::SetColour(15, 4);
    SelectFont(s, fonts::FontMonoLarge);
    common::PrintCentredPixel(ctx, 3, " Informatie ");
    SelectFont(s, fonts::FontMonoMedium);
    platform::SetColour(23, 5);
    common::PrintCentredPixel(ctx, 23, s.ed.CallsignLabel);
    SelectFont(s, fonts::FontScreen);

    platform::SetColour(12, 5);
    common::PrintCentred(ctx, 9, "Control-funkties");
    common::PrintCentred(ctx, 5, "Functietoetsen");
    common::PrintCentred(ctx, 13, "Cursorbesturing");
    common::PrintCentred(ctx, 17, "Bewaren");
    struct Entry {
        int row, column, fg;
        const char* text;  // centred when column is 0
    };
    // Each entry carries its own row, so the order in the table is free. The trailing blanks
    // count: they make paired lines equally long, so that centring starts both at the same column.
    static const Entry kEntries[] = {
        {10, 11, 15, "Ctrl+X = Delete regel.   Ctrl+Y = Delete achter cursor."},
        {11, 11, 15, "Ctrl+P = Tekst afdrukken via Wordpad."},
        {6, 10, 10, " F1 = Info  F2 = Links  F3 = Center  F4 = Rechts "},
        {7, 10, 10, " F5 = Verwijdert achter cursor  F8 = Exit zonder opslaan"},
        {14, 0, 11, "Cursor, Ctrl+cursor, Page UP, Page Down, Home, End"},
        {15, 0, 11, "Insert geeft insert of overschrijfmode.           "},
        {18, 0, 15, "Met [ESCAPE] wordt de tekst automatisch opgeslagen en"},
        {19, 0, 15, "komt het keuzemenu. Met F8 wordt er NIET opgeslagen. "},
        {21, 0, 14, "De geschreven tekst komt in de SOAPBOX bij de contestmanager."},
    };
    for (const Entry& e : kEntries) {
        platform::SetColour(e.fg);
        // A column of 0 can serve as the sign for centring because screen columns count from 1.
        if (e.column) {
            platform::Locate(e.row, e.column);
            platform::Print(e.text);
        } else {
            common::PrintCentred(ctx, static_cast<float>(e.row), e.text);
        }
    }
    common::ShowHelpLine(ctx, "[Elke] toets terug.");
    std::string answer;
    // Any answer closes the page, so its value is not looked at.
    common::WaitKeyOrClickSaveDialog(ctx, answer);
    platform::RestorePage(kHelpPage);
}

// Closes the files left open by the failed action, then shows one line and waits. Three error
// numbers add a hint; the others give the general text alone. Number 53 gives "Er is iets fout.
// [Filenaam niet aanwezig.] Elke toets verder."
bool ShowSoapboxErrorScreen(SoapboxProgram& s, int errorNumber) {
    platform::CloseAllFiles();
    std::string message = "Er is iets fout. ";
    if (errorNumber == 25) message += "[Staat printer aan?]";
    if (errorNumber == 27) message += "[Papier in printer op?]";
    if (errorNumber == 53) message += "[Filenaam niet aanwezig.]";
    common::ShowHelpLine(s.ctx, message + " Elke toets verder.");
    std::string answer;
    common::WaitKeyOrClickSaveDialog(s.ctx, answer);
    // False comes back for the answer "Q" alone; every other key gives true.
    return answer != "Q";
}

}  // namespace soapbox
