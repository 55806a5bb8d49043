// The edit-choice menu " Bewerkingskeuze ": the seven operations by key, arrows or mouse.
#include <array>
#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "prefixindex/screens.h"

namespace prefixindex {

namespace {

// One menu line: its text, its normal and highlighted colours, and the key string the menu returns
// for it.
struct MenuItem {
    const char* text;
    int fg, bg, hotFg, hotBg;
    std::string key;
};

// Built on the first call and shared from then on. The order here is the order on the screen.
const std::array<MenuItem, 7>& Items() {
    static const std::array<MenuItem, 7> items = {{
        {" Zoeken ............... F1 ", 7, 0, 4, 7, platform::ExtKey(platform::key::F1)},
        {" Wijzigen .............. W ", 7, 0, 4, 7, "W"},
        {" Nieuw toevoegen ....... N ", 7, 0, 4, 7, "N"},
        {" Verwijderen ........... V ", 7, 0, 4, 7, "V"},
        {" Afdrukken  ............ A ", 10, 0, 15, 2, "A"},
        {" Call zien/inbrengen ... C ", 3, 0, 4, 7, "C"},
        {" Einde programma ....... E ", 12, 0, 14, 4, "E"},
    }};
    return items;
}

// Items count from 1, so item 1 stands on row 11 and item 7 on row 17.
void DrawItem(IndexEditorState& s, int item, bool highlighted) {
    const MenuItem& m = Items()[static_cast<size_t>(item - 1)];
    if (highlighted)
        platform::SetColour(m.hotFg, m.hotBg);
    else
        platform::SetColour(m.fg, m.bg);
    common::PrintCentred(s.ctx, static_cast<float>(10 + item), m.text);
}

}  // namespace

// Returns the chosen item's key, or "b" when the user goes back. The menu stays on the screen; the
// caller saves the page before and restores it after.
std::string EditChoiceMenu(IndexEditorState& s) {
    DrawDialog(s, {6, 18, 21, 63, 61, 9, 22, 38, 8, " Bewerkingskeuze "});
    common::ShowHelpLine(s.ctx, "[ENTER]Keuze [ESC]Terug");
    for (int item = 1; item <= 7; ++item) DrawItem(s, item, false);

    int p = 1;
    for (;;) {
        DrawItem(s, p, true);
        std::string key = "KEUZE";
        common::WaitKeyOrClickIndex(s.ctx, key);
        if (s.ctx.ClickedListRow > 0) {
            p = s.ctx.ClickedListRow - 2;  // the step below moves onto the row pointed at
            s.ctx.ClickedListRow = 0;
        }
        if (key == "\r") return Items()[static_cast<size_t>(p - 1)].key;
        if (key == "\x1B" || key == " ") return "b";
        // Takes the highlight off every item; the top of the loop sets it again on the new one.
        for (int item = 1; item <= 7; ++item) DrawItem(s, item, false);
        // An item's own key chooses it at once, wherever the highlight stands.
        for (int item = 1; item <= 7; ++item)
            if (key == Items()[static_cast<size_t>(item - 1)].key) return key;
        if (key == platform::ExtKey(platform::key::Up)) {
            // The common step down follows, so two off means one up: from item 3 to 1 and then 2.
            // From item 1, p becomes -1, is set to 6 and ends at 7, the last item.
            p -= 2;
            if (p < 0) p = 6;
        }
        // Any key not handled above moves the highlight down, from item 7 back to 1.
        ++p;
        if (p > 7) p = 1;
    }
}

}  // namespace prefixindex
