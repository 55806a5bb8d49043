/*
 * Shows the pop-up with the nine actions and turns a key or a mouse event into an action code.
 * EditActionMenu draws the box once and then loops: it highlights the current item, waits, and
 * passes the key to ActionMenuKey, which either gives a code or moves the bar. The mouse uses the
 * same path, since a click on an item sets the bar and comes back as ENTER.
 */
#include "processing/action_menu.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "processing/waits.h"

namespace processing {
namespace {

const char* const kItems[] = {" QSO zoeken ............. F1  ", " QSO wijzigen ........... W   ",
                              " Multiplier wijzigen .... F7  ", " QSO verwijderen ........ V   ",
                              " QSO merken ............. Q   ", " Afdrukken TXT/CSV file . F10 ",
                              " Etikettenfile maken .... E   ", " Land en Zones zien ..... L   ",
                              " Terug menukeuze ........ ESC "};
const std::string kBoxArrow(1, '\x1D');  // the key the box's own back arrow gives

// An extended key is two bytes, a zero and its code. The length test keeps ordinary one-byte keys
// out.
bool Ext(const std::string& key, int code) { return key.size() == 2 && key[0] == '\0' && key[1] == code; }

void DrawItem(ProcessingState& s, int item, bool highlighted) {
    platform::SelectFont(s.ctx.ListFont);
    if (highlighted)
        platform::SetColour(item == 5 ? 15 : item == 8 ? 14 : 4, item == 5 ? 2 : item == 8 ? 4 : 7);
    else
        platform::SetColour(item <= 4 ? 7 : item == 5 ? 10 : item == 8 ? 12 : 3, 0);
    // Items 0-4 stand on rows 8-12 and items 5-8 on rows 14-17; row 13 between them holds the
    // rule. The mouse strip in EditActionMenu reverses this sum.
    common::PrintCentredPixel(s.ctx, static_cast<float>(item + 8 + (item >= 5 ? 1 : 0)), kItems[item]);
    platform::SelectFont(s.ctx.MainFont);
}

}  // namespace

int ActionMenuKey(int& item, const std::string& key) {
    if (Ext(key, platform::key::F1)) return 10;
    if (key == "W") return 1;
    if (Ext(key, platform::key::F7)) return 2;
    if (key == "V") return 3;
    if (key == "Q") return 4;
    if (Ext(key, platform::key::F10)) return 5;
    if (key == "E") return 6;
    if (key == "L") return 7;
    // Item 0 gives 10 because code 0 already means closed. The last item gives 8, which leads the
    // browser out of the list, while the ESC key gives 0 and only closes the menu.
    if (key == "\r") return item == 0 ? 10 : item;
    if (key == "\x1B" || key == " ") return 0;
    if (key == kBoxArrow) return 20;
    // Up wraps from 0 to 8. Any other key that gets this far counts as Down and wraps from 8 to 0.
    if (Ext(key, platform::key::Up))
        item = item == 0 ? 8 : item - 1;
    else
        item = item == 8 ? 0 : item + 1;
    return -1;
}

int EditActionMenu(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SavePage(3);
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 4, 21, 20, 60);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 4, 21, 20, 60);
    platform::SetColour(8);
    common::PrintCentred(ctx, 13, std::string(28, '\xC4'));
    platform::Locate(6, 23);
    platform::Print(std::string(36, '\xC4'));
    platform::SetColour(14);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 4.8f, " Bewerkingskeuze ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(8, 35);
    platform::Locate(24, 68);
    platform::Print(std::string(10, '\xC4'));
    common::ShowHelpLine(ctx, "[ENTER]Keuze [ESC]Terug");
    for (int i = 0; i <= 8; ++i) DrawItem(s, i, false);

    int item = 0;
    for (;;) {
        DrawItem(s, item, true);
        common::KeyClickVariant v = ProcessingLoopWait(ctx, common::PassOrder::MouseKeyClock);
        common::HotSpot strip;
        strip.row = 8;
        strip.rowLast = 17;
        strip.columnFirst = 29;
        strip.columnLast = 52;
        strip.doubleClick = false;
        strip.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
            // Row 10 gives item 2 and row 15 gives item 6. The bar is set before the buttons are
            // looked at, so a click acts on the item under the pointer.
            item = m.row <= 12 ? m.row - 8 : m.row == 13 ? 4 : m.row - 9;  // the rule row counts as item 4
            if (m.left) {
                int clicked = 0;
                common::MouseClicked(ctx, clicked);
                if (clicked) return std::string("\r");
            } else if (m.right) {
                // Waits until the button is up, so that the same press is not still there for the
                // next mouse wait.
                WaitButton2Release(ctx);
                platform::Pause(0.1);
                return std::string("\x1B");
            }
            return std::string();
        };
        v.spots.push_back(strip);
        const std::string arrow = std::string(" ") + '\x11' + " ";
        using common::CellLabel;
        v.spots.push_back(common::LabelSpot(20, 55, 57, CellLabel{20, 55, arrow, 14, 4}, {CellLabel{20, 55, arrow, 8, 0}}, kBoxArrow));
        v.spots.push_back(common::LabelSpot(2, 74, 76, CellLabel{2, 74, arrow, 14, 4}, {CellLabel{2, 74, arrow, 4, 1}}, "\x1B"));
        // Larger than the drawn box, which spans columns 21-60, and it also covers the item strip
        // added earlier.
        common::HotSpot box;
        box.row = 3;
        box.rowLast = 18;
        box.columnFirst = 6;
        box.columnLast = 74;
        box.key = "\x1B";
        v.spots.push_back(box);
        v.spots.push_back(ColourSwitchHotspot(ctx));
        const std::string key = common::WaitKeyOrClick(ctx, v).key;
        for (int i = 0; i <= 8; ++i) DrawItem(s, i, false);
        if (key.empty()) continue;  // the pointer moved the bar
        const int code = ActionMenuKey(item, key);
        if (code >= 0) return code;
    }
}

}  // namespace processing
