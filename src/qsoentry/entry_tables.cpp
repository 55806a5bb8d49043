/*
 * Supplies the fixed texts of the entry program and draws two views from them and the shared
 * EntryState. InitEntryTables has to run first, because ShowEntryHeader takes column titles and
 * ChooseSearchField its dialog title from EntryTexts. ShowEntryHeader just paints, while
 * ChooseSearchField runs its own key and mouse loop until an item is chosen or the menu is left.
 */
#include "qsoentry/entry_tables.h"

#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "common/record_text.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "qsoentry/entry_boxes.h"
#include "qsoentry/fonts.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

// Each text is 22 characters. DrawSearchItem adds a blank on both sides, which makes 24 and fills
// columns 29 to 52, the same columns as the mouse area in ChooseSearchField. A longer text needs
// both changed.
const char* const kSearchItems[] = {" Call prefix          ", " Call prefix+suffix   ",
                                    " Band                 ", " Tijd                 ",
                                    " Multipliers          ", " Terug                "};

// Items count from 1 and stand on rows 10 to 15, row = item + 9. Item 6, the way back, has colours
// of its own in both states.
void DrawSearchItem(EntryState& s, int item, bool current) {
    Select(s, FontMonoSmall);
    if (current)
        platform::SetColour(item == 6 ? 14 : 4, item == 6 ? 4 : 7);
    else
        platform::SetColour(item == 6 ? 12 : 7, 0);
    common::PrintAtCell(s.ctx, static_cast<float>(item + 9), 29,
                        std::string(" ") + kSearchItems[item - 1] + " ");
    SelectScreenFont(s);
}

void DrawSearchItems(EntryState& s) {
    for (int i = 1; i <= 6; ++i) DrawSearchItem(s, i, false);
}

}  // namespace

void InitEntryTables(EntryState& s) {
    s.EntryTexts = {};
    const char* const menu[] = {
        "  Ingave QSO's in ACHTERAF mode              ",
        "  Ingave QSO's in DIRECT mode                ",
        "  Klok zetten op de juiste tijd              ",
        "  QSO's zoeken en selecteren                 ",
        "  Copy data saven op (externe) drive/stick   ",
        "  Overzicht van het contestresultaat         ",
        "  Einde input en naar Contest Basisgegevens  ",
        "  Einde input en naar QSO's bewerken         ",
        "  Einde input en terug naar Hoofdmenu        "};
    // Stored from index 1, so index 0 stays empty. Other code picks texts by number: 4 is the
    // title of the search dialog, 12 and 13 are column titles in ShowEntryHeader. Inserting a line
    // shifts those.
    for (int i = 0; i < 9; ++i) s.EntryTexts[i + 1] = menu[i];
    const char* const words[] = {" Mode ", " Band ", " Call ", " Rstr ", " Rstv ", " Tijd ",
                                 "Datum "};
    for (int i = 0; i < 7; ++i) s.EntryTexts[i + 10] = words[i];

    // Six 3-character cells for 160, 80, 40, 20, 15 and 10 m between bars.
    const std::string bar = "\xB3";
    // Puts the text in one cell and blanks in the other five. The text must be three characters
    // wide to keep the bars in line: six cells and seven bars make 25 characters, as wide as row
    // 0.
    auto row = [&bar](int cell, const char* text) {
        std::string r = bar;
        for (int c = 0; c < 6; ++c) r += (c == cell ? std::string(text) : std::string("   ")) + bar;
        return r;
    };
    // The index is the band byte of a QSO record, so 5 is 15 m, 6 is 160 m and 8 is 80 m. The cell
    // number follows the order on screen from 160 to 10. Rows 3 and 7 belong to no band and stay
    // empty.
    s.BandGridRows = {};
    s.BandGridRows[0] = bar + "    O N G E L D I G    " + bar;
    s.BandGridRows[1] = row(5, " 10");
    s.BandGridRows[2] = row(3, " 20");
    s.BandGridRows[4] = row(2, " 40");
    s.BandGridRows[5] = row(4, " 15");
    s.BandGridRows[6] = row(0, "160");
    s.BandGridRows[8] = row(1, " 80");
}

void ShowEntryHeader(EntryState& s) {
    auto at = [&s](float row, float column, const std::string& text) {
        common::PrintAtCell(s.ctx, row, column, text);
    };
    platform::SetColour(8, 8);
    common::DrawBoxHalo(s.ctx, 17, 5, 21, 65);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(s.ctx, 17, 5, 21, 65);

    platform::SetColour(10, 0);
    Select(s, FontMonoSmall);
    at(18, 9, "Band");
    at(18, 15, "Mode ");
    at(18, 21, "Wst");
    at(18, 26, s.EntryTexts[12]);
    at(18, 41, s.EntryTexts[13]);
    at(18, 51, "Rsts");
    at(18, 60, "Tijd");

    platform::SetColour(7);
    at(20, 10, common::TrimTrailingBlanks(s.QsoFields[2]) + " ");
    at(20, 16, s.CurrentModeText + " ");
    at(20, 22, s.WorkstationText);
    platform::SetColour(14);
    // Padding to the full field width also paints the cells behind a short or empty value.
    at(20, 27, common::PadText(s.QsoFields[1], 13));
    at(20, 42, common::PadText(s.QsoFields[4], 7));
    platform::SetColour(7);
    at(20, 51, common::PadText(s.QsoFields[5], 7));
    platform::SetColour(14);
    at(20, 60, common::PadText(s.QsoFields[3], 4));

    // These come from LastQsoFields, not QsoFields, so clearing the call for a new QSO leaves the
    // previous one readable above it.
    platform::SetColour(12);
    at(19, 10, s.LastQsoFields[2]);
    at(19, 16, s.LastQsoFields[9]);
    at(19, 22, s.LastQsoFields[6]);
    at(19, 27, s.LastQsoFields[1]);
    at(19, 42, s.LastQsoFields[4]);
    at(19, 51, s.LastQsoFields[5]);
    at(19, 60, s.LastQsoFields[3]);
    SelectScreenFont(s);
}

void ChooseSearchField(EntryState& s, int16_t& item) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLineEntry(ctx, "Doe keuze");
    platform::SetColour(1, 1);
    common::DrawBoxEntry(ctx, 2, 1, 24, 80);
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 3, 1, 23, 80);
    platform::SetColour(15);
    Select(s, FontMonoPlus2);
    common::PrintCentredPixel(ctx, 4, "QUAM Contest QSO's toevoegen");
    SelectScreenFont(s);
    DrawMenuDialogBox(s, common::TrimTrailingBlanks(s.EntryTexts[4]), "  " + s.StationCall + " ");
    DrawSearchItems(s);

    // Works on a copy, so item still holds the caller's value until Enter or ESC ends the menu.
    int current = item >= 1 && item <= 6 ? item : 1;
    const std::string arrow = std::string(" ") + '\x11' + " ";
    const std::string heart = std::string(" ") + '\x03' + " ";
    const std::string esc(1, '\x1B');
    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = common::PassOrder::KeyClockMouse;
    v.upperCase = common::UpperCaseRule::AllBytes;
    v.restoreCursor = false;
    v.hideCursor = false;
    v.clock = [&ctx] { common::ShowTopBarClockEntry(ctx); };
    v.readMouse = [&ctx](common::KeyClickMouse& m) {
        if (!platform::MouseInput()) return false;
        // Turns pixels into cells counted from 1: with cells 8 pixels wide, x 224 gives column 29,
        // where the items begin. A cell size not yet known gives 0, which lies outside the spots.
        m.column = ctx.CellW > 0 ? platform::MouseX() / ctx.CellW + 1 : 0;
        m.row = ctx.CellH > 0 ? platform::MouseY() / ctx.CellH + 1 : 0;
        m.left = platform::MouseButton(1);
        m.right = platform::MouseButton(2);
        m.middle = platform::MouseButton(3);
        m.wheel = platform::MouseWheel();
        return true;
    };
    v.spots.push_back(common::LabelSpotRun(1, 68, 70, {1, 68, heart, 14, 4}, {{1, 68, heart, 3, 0}},
                                           [&s] {
                                               s.ColourSchemeSelector = 0;
                                               CycleColourSchemeEntry(s);
                                           }));
    // The items: pointing makes one current; a double click chooses it. Either way the wait ends
    // here, so the events still queued wait for the next pass.
    common::HotSpot items;
    items.row = 10;
    items.rowLast = 15;
    items.columnFirst = 29;
    items.columnLast = 52;
    // Runs inside the wait and changes current by reference. The area covers rows 10 to 15, so row
    // - 9 stays within 1 to 6.
    items.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
        current = m.row - 9;
        // Redrawing all items first takes the highlight off the one that was current.
        DrawSearchItems(s);
        DrawSearchItem(s, current, true);
        platform::DiscardKeys();
        if (m.left) {
            // A first click just makes the item current; when MouseClicked reports the double
            // click, the returned Enter takes the same path as the key.
            int clicked = 0;
            common::MouseClicked(ctx, clicked);
            if (clicked) return std::string("\r");
        }
        return std::string();
    };
    v.spots.push_back(items);
    // Both back arrows answer with ESC, so they leave through the same branch as the key and set
    // item to 0.
    v.spots.push_back(common::LabelSpot(18, 68, 71, {18, 68, arrow, 14, 4}, {{18, 68, arrow, 8, 0}}, esc));
    v.spots.push_back(common::LabelSpot(2, 74, 76, {2, 74, arrow, 14, 4}, {{2, 74, arrow, 4, 1}}, esc));

    for (;;) {
        DrawSearchItem(s, current, true);
        // Measured again on each pass, after DrawSearchItem has selected the screen font, so that
        // readMouse divides by the current cell size.
        common::GetCellMetrics(ctx, ctx.CellW, ctx.CellH);
        const std::string key = common::WaitKeyOrClick(ctx, v).key;
        if (key == esc) {
            item = 0;
            return;
        }
        if (key == "\r") {
            item = static_cast<int16_t>(current);
            return;
        }
        if (key.empty()) continue;  // the pointer made an item current
        DrawSearchItems(s);
        // Up is a two-byte key, recognised by its second byte. Other keys that get here move one
        // item down. Both directions wrap, from 1 to 6 and from 6 to 1.
        if (key.size() > 1 && key[1] == platform::key::Up)
            current = current == 1 ? 6 : current - 1;
        else
            current = current == 6 ? 1 : current + 1;
    }
}

}  // namespace qsoentry
