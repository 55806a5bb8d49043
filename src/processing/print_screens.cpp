/*
 * Lets the user print the current list, save it as a listing or CSV, or write a label file.
 * PrintSelection loops over the popup, the name dialog and the overwrite question until something
 * is written or the user backs out; WriteLabelFile does the same with a dialog of its own. Both
 * take their rows from ExportInput and tell the browser through PrintOutcome which screen comes
 * next. Screen pages 6 and 3 carry the saved pictures, so the saves and restores have to stay
 * paired with those outcomes.
 */
#include "processing/print_screens.h"

#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/message_panel.h"
#include "common/mouse_waits.h"
#include "common/record_text.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "processing/fonts.h"
#include "processing/waits.h"

namespace processing {
namespace {

const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');
// A pointer move onto an item of the popup: the marker, the item's digit, and "\r" when it
// was a double click. No key string starts so.
const std::string kItemMark = "\xFF\xFF";

void At(int row, int col, const std::string& text) {
    platform::Locate(row, col);
    platform::Print(text);
}

const char* const kChoiceItems[] = {" Via Wordpad afdrukken    ", " Opslaan in .TXT formaat  ",
                                    " Opslaan in .CSV formaat  "};

// Repaints all three items in their plain colours, which also removes the highlight;
// PrintExportChoice then draws the bar on the current item.
void DrawChoiceItems(ProcessingState& s, bool firstGreen) {
    platform::SelectFont(s.ctx.ListFont);
    for (int i = 0; i < 3; ++i) {
        platform::SetColour(i == 0 && firstGreen ? 10 : 7, 0);
        common::PrintCentredPixel(s.ctx, static_cast<float>(13 + i), kChoiceItems[i]);
    }
    platform::SelectFont(s.ctx.MainFont);
}

// The three cells from col to col + 2 answer as ESC, so a click on the arrow needs no handling of
// its own.
common::HotSpot ArrowSpot(int row, int col, int fg, int bg) {
    const std::string arrow = std::string(" ") + '\x11' + " ";
    return common::LabelSpot(row, col, col + 2, common::CellLabel{row, col, arrow, 14, 4},
                             {common::CellLabel{row, col, arrow, fg, bg}}, kEsc);
}

// The name of a save: "" when the user left the field other than with Enter.
std::optional<std::string> AskSaveName(ProcessingState& s, int fieldFg) {
    platform::SetColour(7);
    At(16, 32, "Geef naam: ");
    // Starts as not accepted: unless the edit field sets it to 0, the result is nullopt.
    int code = 1;
    std::string name;
    platform::Locate(16, 43);
    EditFieldProcessing(s.ctx, 8, code, name, fieldFg, 0);
    if (code != 0 || name == kEsc) return std::nullopt;
    return name;
}

// AskOverwriteName: true when the file is not there or the user answered "O".
bool OverwriteAllowed(ProcessingState& s, const std::string& path, const std::string& helpText) {
    if (!ExportFileExists(path)) return true;
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(4, 0);
    platform::SelectFont(ctx.ClockSecondsFont);
    common::PrintAtCell(ctx, 18.2f, 32, "Naam is aanwezig.");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(7);
    At(18, 44, " [O]");
    platform::Print("verschrijven");
    common::ShowHelpLine(ctx, helpText);
    std::string key = "CHECK";
    WaitKeyOrClickProcessing(ctx, key);
    // Any other answer, ESC included, counts as a refusal, and both callers then ask for a name
    // again.
    return key == "O";
}

// The name dialog of "L" and "S": nullopt back to the popup, else the accepted name.
std::optional<std::string> SaveNameDialog(ProcessingState& s, const char* extension) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLine(ctx, "    Export naar [QUAM FILES] map.[ESC]Terug");
    common::DrawMessagePanel(ctx);
    // A rejected name repeats the prompts on the same panel; leaving the field ends the dialog
    // with nullopt.
    for (;;) {
        platform::SetColour(14, 0);
        platform::SelectFont(ctx.TitleFont);
        common::PrintCentredPixel(ctx, 10, " Opslaan in QUAM FILES map ");
        platform::SetColour(4);
        platform::SelectFont(ctx.ClockSecondsFont);
        common::PrintCentredPixel(ctx, 12, std::string("Extensie: ") + extension);
        platform::SetColour(15, 0);
        platform::SelectFont(ExtraFont(s, kFontLibSmallPlus2));
        common::PrintCentredPixel(ctx, 14, " Filenaam aanbrengen ");
        platform::SelectFont(ctx.MainFont);
        const auto name = AskSaveName(s, 14);
        if (!name) return std::nullopt;
        if (SaveNameAccepted(*name)) return name;
        // Otherwise the prompt again, empty.
    }
}

}  // namespace

// Runs the popup with item as the highlighted line, 1 to 3, and 0 standing for ESC. Pointer moves
// set the item directly, while keys step it.
std::string PrintExportChoice(ProcessingState& s, int32_t listCount) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 9, 19, 18, 62);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 9, 19, 18, 62);
    platform::SetColour(8, 1);
    At(23, 69, std::string(10, '\xC4'));
    platform::SetColour(8, 0);
    At(11, 21, std::string(40, '\xC4'));
    platform::SetColour(14);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 10, " Afdrukken TXT/CSV file ");
    platform::SetColour(8, 0);
    platform::SelectFont(ctx.LabelFont);
    common::PrintCentredPixel(ctx, 17.1f, " Totaal" + platform::Str(listCount) + " QSO's ");
    platform::SelectFont(ctx.MainFont);
    DrawChoiceItems(s, false);

    common::KeyClickVariant v = ProcessingKeyClickVariant(ctx, "");
    v.doubleClickElsewhereEsc = false;
    v.spots = {ArrowSpot(2, 74, 4, 1), ArrowSpot(18, 57, 8, 0), ColourSwitchHotspot(ctx)};
    v.hotspots = [&ctx](const common::KeyClickMouse& m) -> std::optional<std::string> {
        // Covers the three item rows, 13 to 15. Row 14 gives the mark followed by '2', since 14 -
        // 12 is 2.
        if (m.row < 13 || m.row > 15 || m.column < 28 || m.column > 53) return std::nullopt;
        std::string key = kItemMark + static_cast<char>('0' + m.row - 12);
        // Only with the left button down is a double click looked for; the "\r" it adds makes the
        // key four characters long instead of three.
        if (m.left) {
            int clicked = 0;
            common::MouseClicked(ctx, clicked);
            if (clicked) key += kEnter;
        }
        return key;
    };

    int item = 1;
    for (;;) {
        platform::SelectFont(ctx.ListFont);
        platform::SetColour(item == 1 ? 15 : 4, item == 1 ? 2 : 7);
        // Item counts from 1, so row 12 + item is the same row on which DrawChoiceItems printed
        // it.
        common::PrintCentredPixel(ctx, static_cast<float>(12 + item), kChoiceItems[item - 1]);
        platform::SelectFont(ctx.MainFont);
        const std::string key = common::WaitKeyOrClick(ctx, v).key;
        // The mark is tested first, because only a key that starts with it has the item digit in
        // key[2].
        if (key.rfind(kItemMark, 0) == 0) {
            item = key[2] - '0';
            if (key.size() > 3) break;  // a double click answers as Enter
            DrawChoiceItems(s, false);
            continue;
        }
        if (key == kEnter) break;
        if (key == kEsc) {
            item = 0;
            break;
        }
        // Leaves at once, past the answer table. PrintSelection has no action for "I": it restores
        // the screen and opens the popup again.
        if (key == "I" || key == "\t") return "I";
        DrawChoiceItems(s, true);
        // Up steps back and wraps from 1 to 3. Every other key that gets this far, not just Down,
        // steps forward and wraps from 3 to 1.
        if (key == platform::ExtKey(platform::key::Up))
            item = item == 1 ? 3 : item - 1;
        else
            item = item == 3 ? 1 : item + 1;
    }
    // Indexed by item: 0 is ESC and 1 to 3 follow the order of kChoiceItems, so a change to one
    // list needs the same change in the other.
    static const char* const kAnswers[] = {"\x1B", "W", "L", "S"};
    return kAnswers[item];
}

PrintOutcome PrintSelection(ProcessingState& s, const ExportInput& in) {
    common::ScreenContext& ctx = s.ctx;
    // From here on an error, such as one from writing the file, leads to the general error screen.
    s.handler = Handler::ErrorScreen;
    // Page 6 holds the screen without the popup. It serves both the cancel and each return from
    // the name dialog.
    platform::SavePage(6);
    for (;;) {
        common::ShowHelpLine(ctx, "[ENTER]Keuze. [ESC]Terug");
        const std::string answer = PrintExportChoice(s, in.listCount);
        if (answer == kEsc) {
            platform::RestorePage(6);
            return PrintOutcome::BrowserSamePage;
        }
        if (answer == "W") {
            WriteExportFile(kPrintFile, ListingFileText(in.heading, in.listCount, in.rowAt, s.bandColumnTexts));
            common::HandOffText(s.ctx, kPrintFile);
            platform::Pause(2);
            common::MouseSettlePause(ctx);
            // Page 3 is not saved in this function, so the caller must already have the browser
            // screen there.
            platform::RestorePage(3);
            return PrintOutcome::BrowserFirstPage;
        }
        // Only "I" gets here, and it starts the popup afresh.
        if (answer != "L" && answer != "S") {
            platform::RestorePage(6);
            continue;
        }
        const bool csv = answer == "S";
        // A refused overwrite asks for another name by continue; leaving the name dialog breaks
        // out to the popup. The format chosen stays fixed meanwhile.
        for (;;) {
            const auto name = SaveNameDialog(s, csv ? ".CSV" : ".TXT");
            if (!name) break;
            const std::string saveName = *name + (csv ? ".CSV" : ".txt");
            const std::string path = "files\\" + saveName;
            if (!OverwriteAllowed(s, path, "[" + path + " .] Kies andere naam")) continue;
            WriteExportFile(path, csv ? FullCsvFileText(in.listCount, in.rowAt)
                                      : ListingFileText(in.heading, in.listCount, in.rowAt, s.bandColumnTexts));
            ShowSavedFileScreen(s, saveName);
            return PrintOutcome::MainScreen;
        }
        platform::RestorePage(6);
    }
}

PrintOutcome WriteLabelFile(ProcessingState& s, const ExportInput& in) {
    common::ScreenContext& ctx = s.ctx;
    // Taken once, before the loop draws anything, so a cancel after several rejected names still
    // brings back the browser screen.
    platform::SavePage(6);
    for (;;) {
        common::ShowHelpLine(ctx, "  Export naar [QUAM FILES] map.[ESC]Terug");
        platform::SavePage(3);
        // The explanation box.
        platform::SetColour(8, 8);
        common::DrawBoxHalo(ctx, 7, 17, 20, 64);
        platform::SetColour(0, 0);
        common::DrawBoxEntry(ctx, 7, 17, 20, 64);
        platform::SetColour(8);
        At(9, 19, std::string(41, '\xC4'));
        platform::SetColour(7, 7);
        common::DrawBoxEntry(ctx, 13, 22, 17, 26);
        platform::SetColour(7, 4);
        At(14, 24, " ");
        At(15, 24, " ");
        platform::SetColour(4, 7);
        At(16, 24, "\xDC");
        platform::SetColour(12, 0);
        platform::SelectFont(ctx.ClockSecondsFont);
        // Padding to six characters keeps both substr calls below in range when the date is short
        // or empty. With "130221" the text shows 'Feb.13.2021'; the month is fixed text, so this
        // is just a sample of the format.
        const std::string date = common::PadText(s.contest.ContestDate, 6);
        common::PrintCentredPixel(ctx, 10, "Call, Datum, Tijd, RST, Band en Mode worden in het etiket-");
        common::PrintCentredPixel(ctx, 10.7f, "file (.CSV) geschreven. De datum in formaat 'Feb." +
                                                  date.substr(0, 2) + ".20" + date.substr(4, 2) + "'");
        // The dialog.
        platform::SetColour(14, 0);
        platform::SelectFont(ctx.TitleFont);
        common::PrintCentredPixel(ctx, 8, "Etikettenfile maken");
        platform::SetColour(11, 0);
        platform::SelectFont(ctx.ClockSecondsFont);
        common::PrintCentredPixel(ctx, 11.8f, "Wordt opgeslagen in QUAM FILES map. Extensie: .CSV ");
        platform::SetColour(15, 0);
        platform::SelectFont(ExtraFont(s, kFontLibSmallPlus2));
        common::PrintCentredPixel(ctx, 14, " Filenaam aanbrengen ");
        platform::SelectFont(ctx.MainFont);
        const auto name = AskSaveName(s, 15);
        if (!name) {
            platform::RestorePage(6);
            return PrintOutcome::BrowserSamePage;
        }
        // Either refusal, a bad name or a kept file, goes round the loop and redraws the whole
        // dialog.
        if (!SaveNameAccepted(*name)) continue;
        const std::string path = "files\\" + *name + ".CSV";
        if (!OverwriteAllowed(s, path, "[" + *name + ".CSV] Kies andere naam")) continue;
        platform::RestorePage(3);
        WriteExportFile(path, LabelFileText(in.listCount, in.rowAt));
        ShowSavedFileScreen(s, *name + ".CSV");
        return PrintOutcome::MainScreen;
    }
}

void ShowSavedFileScreen(ProcessingState& s, const std::string& saveName) {
    common::ScreenContext& ctx = s.ctx;
    common::DrawMessagePanel(ctx);
    platform::SetColour(14, 0);
    common::PrintCentredPixel(ctx, 10, " Gegevens opgeslagen in QUAM FILES map ");
    platform::SetColour(15);
    platform::SelectFont(ctx.ClockSecondsFont);
    std::string folder = s.programFolder + "\\FILES";
    // Keeps the last 41 characters, so a long path loses its beginning and still shows the \FILES
    // at its end: of 50 characters the first nine go.
    if (folder.size() > 41) folder = folder.substr(folder.size() - 41);
    common::PrintAtCell(ctx, 13, 28, folder);
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(7);
    At(15, 31, " Naam is ");
    platform::SetColour(14);
    platform::PrintLine(platform::UpperCase(saveName) + " ");
    platform::SetColour(12, 0);
    common::PrintCentred(ctx, 19, "File is opgeslagen");
    platform::SetColour(8, 0);
    common::PrintCentred(ctx, 17, " [O]penen ");
    common::ShowHelpLine(ctx, "[O]penen in Excel. Elke toets.");
    std::string key = "CSV";
    WaitKeyOrClickProcessing(ctx, key);
    // Opens by a relative path with the name as it was saved; the shortened folder and the
    // upper-case name are for display only.
    if (key == "O") common::HandOffFile(s.ctx, "Files/" + saveName);
}

}  // namespace processing
