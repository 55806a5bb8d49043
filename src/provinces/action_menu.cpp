// The action menu " Bewerkingskeuze ": five actions by arrows, Enter or mouse.
#include <array>
#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "provinces/screens.h"

namespace provinces {

namespace {

// One menu line: its resting colours, its colours while selected, and the action word handed back.
// The letters equal the list's direct keys, so ListKey handles a menu choice and a typed key in
// the same branches.
struct Item {
    const char* label;
    int fg, bg, hotFg, hotBg;
    const char* result;
};
// All labels are 17 characters long, so the centred lines start in the same column and the
// selection bar keeps its width.
constexpr std::array<Item, 5> kItems = {{
    {" Wijzigen        ", 7, 0, 4, 7, "W"},
    {" Verwijderen     ", 7, 0, 4, 7, "V"},
    {" Afdrukken       ", 10, 0, 15, 2, "A"},
    {" Nieuw toevoegen ", 7, 0, 4, 7, "N"},
    {" Terug           ", 12, 0, 14, 4, "XX"},
}};

void DrawItem(ProvinceEditorState& s, int item, bool selected) {
    // Items count from 1, the array from 0; items 1 to 5 stand on rows 12 to 16.
    const Item& it = kItems[static_cast<size_t>(item - 1)];
    platform::SetColour(selected ? it.hotFg : it.fg, selected ? it.hotBg : it.bg);
    common::PrintCentred(s.ctx, static_cast<float>(11 + item), it.label);
}

}  // namespace

std::string ChooseProvinceAction(ProvinceEditorState& s) {
    common::ShowHelpLine(s.ctx, "[ENTER]Keuze [Cursor]Kiezen [SPACE/ESCAPE]Terug ");
    platform::SetColour(0, 0);
    common::DrawBoxSingleLine(s.ctx, 19, 4, 22, 77);
    platform::SetColour(5, 5);
    common::DrawBoxSingleLine(s.ctx, 6, 14, 20, 67);
    platform::SetColour(8, 0);
    common::DrawBoxSingleLine(s.ctx, 7, 16, 19, 65);
    PrintAt(9, 18, 8, 0, Rule(46));
    platform::SetColour(14, 0);
    common::PrintCentred(s.ctx, 8, " Bewerkingskeuze ");
    for (int item = 1; item <= 5; ++item) DrawItem(s, item, false);

    int selection = 1;
    for (;;) {
        if (selection > 5) selection = 1;
        if (selection < 1) selection = 5;
        DrawItem(s, selection, true);
        // Set again on each pass, because the wait replaces the mode word with the key.
        std::string key = "KEUZE";
        common::WaitKeyOrClickProvince(s.ctx, key);
        if (s.ctx.ClickedListRow > 0) {
            selection = s.ctx.ClickedListRow - 1;  // the step below lands on the item pointed at
            s.ctx.ClickedListRow = 0;
        }
        // Puts every item back in its resting colours; the top of the loop then lights only the
        // new selection.
        for (int item = 1; item <= 5; ++item) DrawItem(s, item, false);
        if (key == "\r") break;
        if (key == "\x1B" || key == " ") return "XX";
        // Up nets one step back after the increment: from item 1 it gives 0, which wraps to 5. Any
        // key not handled above moves down, and 6 wraps to 1.
        if (key == platform::ExtKey(platform::key::Up)) selection -= 2;
        ++selection;
    }
    if (selection > 5) selection = 1;
    if (selection < 1) selection = 5;
    return kItems[static_cast<size_t>(selection - 1)].result;
}

}  // namespace provinces
