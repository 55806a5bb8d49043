/*
 * Paints the main screen and runs its menu of eleven items. DrawMainScreen paints the fixed parts;
 * MainMenuScreen then repeats panel, wait and key handling until it can return a number for the
 * caller to act on. The parts are linked by s.currentItem: pointer and keys change it, and the
 * panel and highlight are drawn from it. Double clicks on an item or on the result label travel
 * back in MenuWait, because the Enter key that comes with them does not say what was clicked.
 */
#include "mainmenu/menu_screen.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/flag.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "mainmenu/contest_texts.h"
#include "mainmenu/fonts.h"
#include "mainmenu/header.h"
#include "common/settings_files.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace mainmenu {
namespace {

const std::string kEnter(1, '\r');
const std::string kEsc(1, '\x1B');
const std::string kTab(1, '\t');

// The item must be 0 to 10, as the table is read without a check; MainMenuScreen brings
// s.currentItem into that range before it draws.
int ItemColour(int item) {
    static const int kColours[] = {7, 7, 11, 23, 23, 10, 3, 3, 3, 35, 12};
    return kColours[item];
}

// Item k stands on row k + 11. Printing all eleven in their normal colours also wipes the
// highlight that DrawItemPanel left.
void DrawMenuTexts(MainMenuState& s) {
    platform::SelectFont(s.ctx.ListFont);
    for (int k = 0; k <= 10; ++k) {
        platform::SetColour(ItemColour(k), 0);
        common::PrintAtCell(s.ctx, static_cast<float>(k + 11), 7, s.menuTexts[k]);
    }
    platform::SelectFont(s.ctx.MainFont);
}

// Repaints the whole description box, so no text of the previous item remains, and then prints the
// current item over its menu line in highlight colours. It does not reset the item highlighted
// before; DrawMenuTexts has to run first for that.
void DrawItemPanel(MainMenuState& s) {
    common::ScreenContext& ctx = s.ctx;
    const int item = s.currentItem;
    platform::SetColour(7, 8);
    common::DrawBoxHaloFramed(ctx, 11, 29, 14, 52);
    platform::SetColour(7, 7);
    common::DrawBox(ctx, 11, 29, 14, 52);

    if (!TrimRight(s.workstation).empty()) {
        platform::SetColour(6, 5);
        platform::SelectFont(ctx.LabelFont);
        common::PrintAtCell(ctx, 23, 69, "Werkstation: " + s.workstation);
    }

    auto lines = ItemDescription(s, item);
    platform::SelectFont(DescriptionFont(s));
    const int textColour = item == 0 ? 1 : 0;
    // The closing item has only two lines of text. They get their own row positions, and the empty
    // third one is not printed.
    if (item == 10) {
        platform::SetColour(0, 7);
        common::PrintAtCell(ctx, 12.3f, 31, lines[0]);
        platform::SetColour(4, 7);
        common::PrintAtCell(ctx, 13.2f, 31, lines[1]);
    } else {
        platform::SetColour(textColour, 7);
        common::PrintAtCell(ctx, 12, 31, lines[0]);
        common::PrintAtCell(ctx, 12.6f, 31, lines[1]);
        platform::SetColour(4, 7);
        common::PrintAtCell(ctx, 13.5f, 31, lines[2]);
    }

    platform::SelectFont(ctx.ListFont);
    // The highlight follows three groups: items 0 to 5, items 6 to 9, and the closing item 10.
    if (item <= 5)
        platform::SetColour(4, 7);
    else if (item <= 9)
        platform::SetColour(1, 3);
    else
        platform::SetColour(14, 4);
    common::PrintAtCell(ctx, static_cast<float>(item + 11), 7, s.menuTexts[item]);
    platform::SelectFont(ctx.MainFont);
}

// What the wait of the menu ended with.
struct MenuWait {
    std::string key;
    // Minus one stands for "none", since 0 is a valid item.
    int clickedItem = -1;  // an item chosen by a double click
    bool resultItem = false;  // a double click on "Resultaat"
};

// Builds the clickable areas and waits once. The callbacks write to out and s by reference, which
// holds because the wait ends before this function returns. Most areas simply stand for a key, so
// mouse and keyboard share the key tests in MainMenuScreen.
MenuWait WaitForMenu(MainMenuState& s) {
    using common::CellLabel;
    using common::HotSpot;
    common::ScreenContext& ctx = s.ctx;
    MenuWait out;

    auto spot = [](int row, int first, int last) {
        HotSpot h;
        h.row = row;
        h.columnFirst = first;
        h.columnLast = last;
        return h;
    };
    const std::string heart = std::string(" ") + '\x03' + " ";
    const std::string sun = std::string(" ") + '\x0F' + " ";

    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = common::PassOrder::MouseKeyClock;
    v.upperCase = common::UpperCaseRule::AllBytes;
    v.restoreCursor = false;
    v.hideCursor = false;

    HotSpot h = spot(1, 68, 70);
    h.drawHighlighted = common::DrawCellLabels({CellLabel{1, 68, heart, 14, 4}});
    h.drawNormal = common::DrawCellLabels({CellLabel{1, 68, heart, 3, 0}});
    h.key = platform::ExtKey(platform::key::F9);
    v.spots.push_back(h);

    // The rows must match those of DrawMenuTexts: rows 11 to 21 are items 0 to 10, so a double
    // click on row 16 chooses item 5.
    HotSpot items = spot(11, 7, 23);
    items.rowLast = 21;
    items.doubleClick = false;
    items.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
        if (m.left) {
            int clicked = 0;
            common::MouseClicked(ctx, clicked);
            if (clicked) {
                // The item under the pointer, whatever the keyboard highlighted before.
                out.clickedItem = m.row - 11;
                return kEnter;
            }
        }
        // For row 14 this stores 2, and the empty key makes MainMenuScreen step to 3. Row 11
        // stores -1 for a moment, which the same step turns into 0 before anything is drawn from
        // it.
        s.currentItem = m.row - 12;  // the move on one below lands on the item pointed at
        return std::string();
    };
    v.spots.push_back(items);

    HotSpot info = spot(12, 26, 74);
    info.rowLast = 19;
    info.doubleClick = false;
    info.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
        // A blank matches none of the key tests in MainMenuScreen and so falls through to the step
        // down; the other wheel direction borrows the Up key.
        if (m.wheel == 1) return std::string(" ");
        if (m.wheel == -1) return platform::ExtKey(platform::key::Up);
        // The middle button chooses the highlighted item. The release is awaited first, so the
        // press is over before the next screen or program starts.
        if (m.middle) {
            common::WaitButton3Release(ctx);
            return kEnter;
        }
        return std::nullopt;
    };
    v.spots.push_back(info);

    HotSpot sunSpot = spot(1, 65, 67);
    sunSpot.drawHighlighted = common::DrawCellLabels({CellLabel{1, 65, sun, 14, 4}});
    sunSpot.drawNormal = common::DrawCellLabels({CellLabel{1, 65, sun, 3, 0}});
    sunSpot.key = kTab;
    v.spots.push_back(sunSpot);

    v.spots.push_back(common::LabelSpot(25, 30, 32, CellLabel{25, 30, "F1", 14, 4},
                                        {CellLabel{25, 30, "F1", 14, -1}},
                                        platform::ExtKey(platform::key::F1)));
    v.spots.push_back(common::LabelSpot(25, 35, 37, CellLabel{25, 35, "F5", 14, 4},
                                        {CellLabel{25, 35, "F5", 14, -1}},
                                        platform::ExtKey(platform::key::F5)));
    // The key is left empty because the callback decides. Enter alone would choose the highlighted
    // item, so resultItem is set to turn the choice into item 8.
    HotSpot result = common::LabelSpot(
        25, 40, 48, CellLabel{25, 40, "Resultaat", 14, 4},
        {CellLabel{25, 40, "R", 14, 0}, CellLabel{25, 41, "esultaat", 7, -1}}, "");
    result.doubleClick = false;
    result.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
        if (!m.left) return std::nullopt;
        int clicked = 0;
        common::MouseClicked(ctx, clicked);
        if (!clicked) return std::nullopt;
        out.resultItem = true;
        return kEnter;
    };
    v.spots.push_back(result);

    out.key = common::WaitKeyOrClick(ctx, v).key;
    return out;
}

}  // namespace

// Any number outside 0 to 9 gets the closing text, so the three strings are always filled, if need
// be with an empty one.
std::array<std::string, 3> ItemDescription(const MainMenuState& s, int item) {
    switch (item) {
        case 0: return {"Een NIEUWE contest beginnen met het", "aanbrengen van de basisgegevens.",
                        "Maakt de benodigde bestanden aan."};
        case 1: return {"Een ander QUAM Contest OPENEN om", "deze te bewerken of te verwijderen.",
                        "Nu geopende contest: zie hieronder."};
        case 2:
            // The text before the QSO count ends without a blank, so the gap depends on
            // platform::Str putting one before the number; std::to_string would not.
            return {"Qso's TOEVOEGEN in deze contest ",
                    "van " + s.contestDateText + "Cat.: " + s.contest.CategoryCode +
                        " Prov: " + s.contest.ProvinceCode,
                    "Er zijn nu" + platform::Str(static_cast<int64_t>(s.qsoCount)) +
                        " QSO's aanwezig."};
        case 3: return {"QSO's BEWERKEN, afdrukken, ADIF,", "CSV, export, sorteren, etiketten. ",
                        "Voor overzichten, spreadsheets e.d."};
        case 4: return {"Tekst inbrengen voor de SOAPBOX", "van de contestmanager.",
                        "Voor info aan alle deelnemers."};
        case 5: return {"Log in Cabrillo formaat opslaan of", "VERZENDEN via mail of QUAM site.",
                        "Maakt het log in het juiste formaat."};
        case 6: return {"De BASISGEGEVENS van deze contest", "bekijken of wijzigen.",
                        "Info bestemd voor de contestmanager."};
        case 7: return {"HULPPROGRAMMA's voor bijwerken van", "de divere data bestanden.",
                        "Voor actualiseren van de data."};
        case 8: return {"De RESULTATEN van deze contest.", "met gewerkte WAC, CQ en ITU zones",
                        "Overzichtelijk weergegeven."};
        case 9: return {"Voor INSTELLEN van het programma ", "voor datamap, werkstation en letter.",
                        "Raadpleeg eerst de handleiding."};
        default: return {"Het QUAM programma AFSLUITEN.", "Gegevens worden opgeslagen.", ""};
    }
}

// Adds the step to the number read from the text, so 20 with step -2 becomes 18. The limits and
// the form of the text are left to common::FontSizeText.
std::string NewFontSizeText(const std::string& sizeText, int step) {
    return common::FontSizeText(platform::Val(sizeText) + step);
}

// Paints from back to front: frames and the large box first, then texts and header, then the menu
// box with its items on top. Changing that order would let a box cover finished text. The
// highlight and the description panel are not drawn here; MainMenuScreen adds them at the start of
// its loop.
void DrawMainScreen(MainMenuState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    // Blanks the full width of row 1, so nothing of an earlier screen stays beside the centred
    // title.
    platform::Print(std::string(80, ' '));
    platform::SetColour(2, 0);
    common::PrintCentred(ctx, 1, "QUAM hoofdmenu");
    common::DrawStandardFrames(ctx);
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 9, 4, 20, 75);

    platform::SelectFont(ctx.CallLineFont);
    platform::SetColour(23, 5);
    common::PrintCentredPixel(ctx, 23, s.paddedCall);
    platform::SelectFont(ItalicFont(s));
    platform::SetColour(7, 5);
    common::PrintAtCell(ctx, 8, 26, "Op " + s.bannerDate + " worden de PA zendamateurs");
    common::PrintAtCell(ctx, 8.5f, 26, "op de HF aangeroepen door vele buitenlanders  .....");
    platform::SelectFont(ctx.LabelFont);
    platform::SetColour(23, 5);
    common::PrintCentredPixel(ctx, 4, " Aanbevolen door de QUAM contestmanager ");
    platform::SelectFont(ctx.MainFont);

    DrawMainMenuHeader(s);
    platform::SelectFont(ctx.FlagFont);
    common::DrawFlagBlock(ctx, 8, 12);
    platform::SelectFont(ctx.MainFont);

    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 10, 4, 22, 23);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 10, 4, 22, 23);
    DrawMenuTexts(s);

    static const char* const kLabels[] = {"  Nu in bewerking: ", "     Contestdatum: ",
                                          "        Categorie: ", "        Provincie: ",
                                          "         Afdeling: ", "     Aantal QSO's:"};
    platform::SelectFont(ctx.LabelFont);
    platform::SetColour(6, 5);
    // Labels and values are printed by separate loops because their fonts differ. Both arrays must
    // keep the same order, as the index alone pairs them. The label rows are shifted by 0.1
    // against the value rows.
    for (int i = 0; i < 6; ++i) common::PrintAtCell(ctx, 16.1f + i, 28, kLabels[i]);
    const std::string values[] = {s.contest.ContestTitle, s.contestDateText,
                                  s.contest.CategoryCode, s.contest.ProvinceCode,
                                  s.contest.SectionCode, std::to_string(s.qsoCount)};
    platform::SelectFont(ctx.ListFont);
    platform::SetColour(11, 5);
    for (int i = 0; i < 6; ++i) common::PrintAtCell(ctx, static_cast<float>(16 + i), 43, values[i]);
    platform::SetColour(15, 5);
    // Stands on the row of the category code, which is values[2] on row 16 + 2. The code starts at
    // column 43, so it has five columns before this text begins.
    common::PrintAtCell(ctx, 18, 48, s.categoryText);
    platform::SelectFont(ctx.MainFont);
}

// Each pass draws the panel, waits once, and then either returns a result or moves the highlight
// by one. The item is kept in s, so the highlight is still in place when the menu is entered
// again.
int MainMenuScreen(MainMenuState& s) {
    common::ShowHelpLine(s.ctx,
                         "Scherm: [F9]Kleur [F1]<< [F5]>> [R]esultaat [TAB]Help [ENTER]Keuze");
    for (;;) {
        // Keeps the index valid for menuTexts and the colour table, whatever value s came in with.
        if (s.currentItem > 10 || s.currentItem < 0) s.currentItem = 0;
        int result = s.currentItem;
        DrawItemPanel(s);

        MenuWait w = WaitForMenu(s);
        if (w.clickedItem >= 0) {
            // Moves the highlight along with the click, so the menu shows the clicked item if it
            // is entered again. The result label below changes only the returned number.
            s.currentItem = w.clickedItem;
            result = w.clickedItem;
        }
        if (w.resultItem) result = 8;
        const std::string& key = w.key;

        if (key == "@") platform::NormalEnd();
        // Only capitals are compared, because the wait is set up with an upper-case rule for keys.
        if (key == "H" || key == kTab) return kResultHelp;
        if (key == "R") return 8;
        if (key == kEnter) return result;
        if (key == platform::ExtKey(platform::key::F5) ||
            key == platform::ExtKey(platform::key::F1)) {
            int step = key == platform::ExtKey(platform::key::F5) ? 2 : -2;
            // The new size goes only to the settings file, together with the present window
            // position; s.fontSizeText keeps the old value here. The returned result sends the
            // program back to the window steps of the start-up.
            common::WriteFontSettings(NewFontSizeText(s.fontSizeText, step), platform::WindowX(),
                              platform::WindowY());
            platform::CloseAllFiles();
            return kResultFontSize;
        }
        if (key == platform::ExtKey(platform::key::F9)) return kResultColour;

        // Wipes the old highlight before currentItem changes; the next pass draws the new one.
        DrawMenuTexts(s);
        // Esc does not leave the menu but moves up, like the Up key. Whatever else arrives here
        // moves down, including the empty key from the pointer and the blank from the wheel. Both
        // directions wrap: up from 0 gives 10, down from 10 gives 0.
        if (key == platform::ExtKey(platform::key::Up) || key == kEsc)
            s.currentItem = s.currentItem == 0 ? 10 : s.currentItem - 1;
        else
            s.currentItem = s.currentItem == 10 ? 0 : s.currentItem + 1;
    }
}

}  // namespace mainmenu
