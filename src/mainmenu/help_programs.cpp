/*
 * Shows a submenu of five programs and a way back, and stays in it until a program is chosen or
 * the user leaves. The number in current links the parts: the pointer callback and the key
 * handling both change it, and each pass of the loop draws the highlight from it. Choosing a
 * program gives up control for good; the other exits return to the caller.
 */
#include "mainmenu/help_programs.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "mainmenu/handover.h"
#include "mainmenu/header.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace mainmenu {
namespace {

// Indexed by item number, which is also the number of the F key; the empty entry 0 fills the place
// of "no choice". Item 6 has no entry, so it must be handled before the table is read.
const char* const kPrograms[] = {"", "Multi.exe", "Afdeling.exe", "Category.exe",
                                 "Regiolst.exe", "Indexen.exe"};

// The two blanks on each side widen the coloured bar. Both states print the same width, so the
// normal form fully covers an earlier highlight.
void DrawItem(MainMenuState& s, int i, bool highlighted) {
    platform::SelectFont(s.ctx.ListFont);
    if (highlighted)
        platform::SetColour(i == 6 ? 15 : 4, i == 6 ? 4 : 7);
    else
        platform::SetColour(i == 6 ? 12 : 7, 0);
    common::PrintCentredPixel(s.ctx, static_cast<float>(i + 12),
                              "  " + s.submenuTexts[i] + "  ");
    platform::SelectFont(s.ctx.MainFont);
}

}  // namespace

void HelpProgramsMenu(MainMenuState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(5, 5);
    common::DrawBoxHaloFramed(ctx, 8, 4, 22, 77);
    common::DrawBox(ctx, 8, 4, 22, 77);
    DrawMainMenuHeader(s);
    common::ShowHelpLine(ctx, "Doe keuze [ESC]Terug");
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 9, 17, 20, 64);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 9, 17, 20, 64);
    platform::SetColour(8);
    platform::Locate(11, 19);
    platform::Print(std::string(44, '\xC4'));
    platform::SetColour(14);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 9.8f, " QUAM keuze hulpprogramma ");
    platform::SelectFont(ctx.ListFont);
    for (int i = 1; i <= 6; ++i) {
        platform::SetColour(i == 6 ? 12 : 7, 0);
        common::PrintCentredPixel(ctx, static_cast<float>(i + 12), s.submenuTexts[i]);
    }
    platform::SelectFont(ctx.MainFont);

    const std::string enter(1, '\r');
    const std::string esc(1, '\x1B');
    const std::string arrow = std::string(" ") + '\x11' + " ";
    int current = 1;

    common::KeyClickVariant v;
    v.mouse = common::MouseTaking::AllQueued;
    v.order = common::PassOrder::KeyClockMouse;
    v.upperCase = common::UpperCaseRule::AllBytes;
    v.restoreCursor = false;
    v.hideCursor = false;
    common::HotSpot items;
    items.row = 13;
    items.rowLast = 18;
    items.columnFirst = 22;
    items.columnLast = 58;
    items.doubleClick = false;
    items.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
        // Rows 13 to 18 hold items 1 to 6: a pointer on row 15 gives item 3.
        const int item = m.row - 12;
        if (m.left) {
            int clicked = 0;
            common::MouseClicked(ctx, clicked);
            if (clicked) {
                current = item;
                return enter;
            }
        }
        if (item != current) {
            current = item;
            return std::string();  // redraw the highlight
        }
        return std::nullopt;
    };
    v.spots.push_back(items);
    v.spots.push_back(common::LabelSpot(2, 74, 77, common::CellLabel{2, 74, arrow, 14, 4},
                                        {common::CellLabel{2, 74, arrow, 4, 1}}, esc));

    for (;;) {
        DrawItem(s, current, true);
        std::string key = common::WaitKeyOrClick(ctx, v).key;
        // The wait may already have moved current to another item, so all six are reset instead of
        // tracking which one was highlighted.
        for (int j = 1; j <= 6; ++j) DrawItem(s, j, false);

        int start = 0;
        for (int f = 1; f <= 5; ++f)
            if (key == platform::ExtKey(platform::key::F1 + f - 1)) start = f;
        if (key == enter) {
            // Leaves before kPrograms is indexed with 6, which is past its end.
            if (current == 6) return;
            start = current;
        }
        if (start) HandOver(s, kPrograms[start]);
        if (key == esc || key == platform::ExtKey(platform::key::F7)) return;
        // An empty key means that the pointer has set current itself; going on would move the
        // highlight one further.
        if (key.empty()) continue;
        if (key == platform::ExtKey(platform::key::Up))
            current = current == 1 ? 6 : current - 1;
        else
            current = current == 6 ? 1 : current + 1;
    }
}

}  // namespace mainmenu
