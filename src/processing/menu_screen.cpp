/*
 * Runs the main menu as a loop: paint the explanation and the highlighted item, wait for a key or
 * mouse action, then either return the choice as a key string or move the highlight. Mouse actions
 * are turned into key strings too, so one chain of tests decides for both. The shared value is
 * s.menuCursor, which the mouse handlers may change before the wait returns; the loop therefore
 * remembers the item it painted. ProcessingMainScreen has to draw the panel first, since items are
 * repainted here one at a time.
 */
#include "processing/menu_screen.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "common/record_text.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "processing/fonts.h"
#include "processing/main_screen.h"
#include "processing/waits.h"

namespace processing {
namespace {

using common::CellLabel;
using common::HotSpot;

const std::string kEnter(1, '\r');
const std::string kEsc(1, '\x1B');
const std::string kTab(1, '\t');

void HighlightColour(int item) {
    if (item <= 5)
        platform::SetColour(4, 7);
    else if (item <= 9)
        platform::SetColour(1, 3);
    else
        platform::SetColour(14, 4);
}

void DrawExplanation(ProcessingState& s, int item) {
    common::ScreenContext& ctx = s.ctx;
    const MenuExplanation e = Explanation(s, item);
    platform::SelectFont(ExtraFont(s, kFontLibBoldSmall));
    platform::SetColour(item == 1 ? 1 : 0, 7);
    // A two-line explanation sits at rows 12.3 and 13.2, a three-line one at 12, 12.6 and 13.5, so
    // both fit the panel on rows 11 to 14.
    if (e.second.empty()) {
        common::PrintAtCell(ctx, 12.3f, 31, e.first);
        platform::SetColour(4, 7);
        common::PrintAtCell(ctx, 13.2f, 31, e.last);
    } else {
        common::PrintAtCell(ctx, 12, 31, e.first);
        common::PrintAtCell(ctx, 12.6f, 31, e.second);
        platform::SetColour(4, 7);
        common::PrintAtCell(ctx, 13.5f, 31, e.last);
    }
    platform::SelectFont(ctx.MainFont);
}

// Printing on the cells ProcessingMainScreen used lets this both set and undo a highlight; undoing
// goes back to the item's own colour on black.
void DrawItem(ProcessingState& s, int item, bool highlighted) {
    platform::SelectFont(s.ctx.ListFont);
    if (highlighted)
        HighlightColour(item);
    else
        platform::SetColour(MenuItemColour(item), 0);
    common::PrintAtCell(s.ctx, static_cast<float>(item + 11), 7, s.menuTexts[item]);
    platform::SelectFont(s.ctx.MainFont);
}

HotSpot Area(int row, int rowLast, int first, int last) {
    HotSpot h;
    h.row = row;
    h.rowLast = rowLast;
    h.columnFirst = first;
    h.columnLast = last;
    h.doubleClick = false;
    return h;
}

// One wait of the menu: a key string, "" for a pointer that moved onto an item.
std::string WaitForMenu(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::KeyClickVariant v = ProcessingLoopWait(ctx, common::PassOrder::MouseKeyClock);

    HotSpot items = Area(11, 21, 6, 24);
    // A click picks the item under the pointer at once: row 14 gives item 3 and ENTER. A press
    // that MouseClicked does not count falls through to mere pointing, where row 14 stores 2 and
    // row 11 stores -1, and the loop's step of one makes these 3 and 0.
    items.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
        if (m.left) {
            int clicked = 0;
            common::MouseClicked(ctx, clicked);
            if (clicked) {
                s.menuCursor = m.row - 11;
                return kEnter;
            }
        }
        s.menuCursor = m.row - 12;  // the step on by one below lands on the item pointed at
        return std::string();
    };
    v.spots.push_back(items);

    // Over the explanation the wheel moves the highlight: the blank matches no test in the loop
    // and so steps on by one, Up steps back. The middle button gives ENTER with menuCursor
    // untouched, which picks the highlighted item.
    HotSpot info = Area(12, 20, 26, 74);
    info.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
        if (m.wheel != 0) {
            common::DrainMouseFast(ctx);
            return m.wheel > 0 ? std::string(" ") : platform::ExtKey(platform::key::Up);
        }
        if (m.middle) {
            common::WaitButton3Release(ctx);
            return kEnter;
        }
        return std::nullopt;
    };
    v.spots.push_back(info);

    const std::string sun = std::string(" ") + '\x0F' + " ";
    v.spots.push_back(common::LabelSpot(1, 65, 67, CellLabel{1, 65, sun, 14, 4}, {CellLabel{1, 65, sun, 3, 0}}, kTab));
    HotSpot enter = common::LabelSpot(25, 32, 36, CellLabel{25, 32, "ENTER", 14, 4},
                                      {CellLabel{25, 32, "ENTER", 14, 0}}, kEnter);
    enter.pauseBeforeReturn = 0.5;
    v.spots.push_back(enter);
    const std::string arrow = std::string(" ") + '\x11' + " ";
    v.spots.push_back(common::LabelSpot(2, 74, 76, CellLabel{2, 74, arrow, 14, 4}, {CellLabel{2, 74, arrow, 4, 1}}, kEsc));
    v.spots.push_back(ColourSwitchHotspot(ctx));
    v.spots.push_back(common::LabelSpot(25, 22, 29, CellLabel{25, 22, "Resultaat", 14, 4},
                                        {CellLabel{25, 22, "R", 14, 0}, CellLabel{25, 23, "esultaat", 7, 0}},
                                        "R"));
    return common::WaitKeyOrClick(ctx, v).key;
}

}  // namespace

MenuExplanation Explanation(ProcessingState& s, int item) {
    const std::string red = "Afdruk of TXT/CSV/Etiketfile maken.";
    switch (item) {
        case 0: return {"Alle" + s.qsoCountText + " QSO's op het scherm", "alfabetisch gesorteerd op call.", red};
        case 1: return {"QSO's zoeken op prefix, suffix", "en/of gewerkte mode naar keuze.", red};
        case 2: return {"QSO's Selecteren op call, band", "tijd, multipliers, volgorde enz.", "Maak je eigen overzichten."};
        case 3: return {"QSO's naar Cabrillo formaat ", "Maakt een JUISTE Cabrillo log.", "Log direct via e-mail versturen"};
        case 4: return {"QSO's naar ADIF formaat ", "Maakt een file in ADIF formaat", "Voor QSO's naar andere programma's."};
        case 5: return {"Gehele contest Afdrukken.", "Maakt een compleet overzicht", "Logprint voor het papieren archief."};
        case 6: return {"Controle op dubbele QSO's.", "", "Om een juiste resultaat te krijgen."};
        case 7: return {"Multipliers opnieuw aanbrengen.", "Indien een QSO is gewijzigd.", "Onjuiste prefixen worden zichtbaar."};
        case 8: return {"De inhoud van de map QUAM FILES ", "zien met de Windows explorer.", "Voor kopieren of verwijderen"};
        case 9:
            // The date text comes from the last ProcessingMainScreen, but the count is read anew
            // from the file.
            return {"QSO's toevoegen in deze contest ",
                    "van " + s.contestDateText + " Cat.: " + s.contest.CategoryCode + " Prov: " + s.contest.ProvinceCode,
                    "Er zijn nu" + platform::Str(s.qsoFile.Count()) + " QSO's aanwezig."};
        default: return {"Terug naar het hoofdmenu", "", "Gegevens zijn al opgeslagen."};
    }
}

std::string ProcessingMenuScreen(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    for (;;) {
        // Stepping on from item 10 gives 11, which wraps to 0 here.
        if (s.menuCursor > 10 || s.menuCursor < 0) s.menuCursor = 0;
        platform::SetColour(7, 8);
        common::DrawBoxHalo(ctx, 11, 29, 14, 52);
        platform::SetColour(7, 7);
        common::DrawBoxEntry(ctx, 11, 29, 14, 52);
        if (!common::TrimTrailingBlanks(s.workstationText).empty()) {
            platform::SetColour(6, 5);
            platform::SelectFont(ctx.LabelFont);
            common::PrintAtCell(ctx, 23, 69, "Werkstation: " + s.workstationText);
            platform::SelectFont(ctx.MainFont);
        }
        // Kept because WaitForMenu can change menuCursor; the item to repaint plain later is the
        // one highlighted now.
        const int previousItem = s.menuCursor;
        DrawExplanation(s, previousItem);
        DrawItem(s, s.menuCursor, true);
        platform::DiscardKeys();

        const std::string key = WaitForMenu(s);
        if (key == kTab || key == "H") return "HELP";
        if (key == "@") platform::NormalEnd();
        // Must precede the general ENTER test, which would turn item 10 into 10 + 58 = 68, the
        // code of F10.
        if (key == kEnter && s.menuCursor == 10) return kEsc;
        if (key == kEsc) return kEsc;
        if (key == "R") return "R";
        if (key == "I") return "I";
        // ENTER returns what a function key would: item 0 gives code 59, F1, and item 9 gives 67,
        // F9.
        if (key == kEnter) return std::string(1, '\0') + static_cast<char>(s.menuCursor + 58);
        if (key.size() >= 2 && key[1] >= 59 && key[1] <= 68) return key;

        DrawItem(s, previousItem, false);
        // Up goes one item back (from the first to the last), every other key one on.
        if (key == platform::ExtKey(platform::key::Up)) s.menuCursor = s.menuCursor - 2 + (s.menuCursor < 1 ? 11 : 0);
        // This step is shared by the moves: Up from item 5 gives 3, then 4; Up from item 0 gives 0
        // - 2 + 11 = 9, then 10.
        s.menuCursor += 1;
    }
}

}  // namespace processing
