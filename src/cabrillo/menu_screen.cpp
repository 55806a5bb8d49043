/*
 * Draws the menu panel and turns keys, clicks and pointer moves into one short answer for
 * MenuPass. CabrilloMenuScreen owns the selection and loops: highlight the item, wait, then return
 * an answer or repaint and move the bar. WaitForChoice can change that selection too, when the
 * pointer is on the items, and it relies on the step NextSelection makes afterwards. Item numbers
 * run from 1 to 6 and fix the screen row, the colours and the answer of each item.
 */
#include "cabrillo/menu_screen.h"

#include "cabrillo/waits.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/flag.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "common/society_age.h"
#include "platform/fileops.h"
#include "platform/image.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"

namespace cabrillo {

using namespace common::output_fonts;

namespace {

const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');

struct ItemLook {
    int fg, bg, hotFg, hotBg;
};
// Entry 0 is a filler, because items count from 1. Each entry gives the normal colours, then those
// under the bar: item 1 goes from 10 on 0 to 15 on 2.
constexpr ItemLook kLooks[7] = {{}, {10, 0, 15, 2}, {7, 0, 4, 7}, {11, 0, 4, 7},
                                {7, 0, 4, 7},  {7, 0, 4, 7},  {12, 0, 15, 4}};

void PrintItem(CabrilloState& s, int item, bool highlighted) {
    const ItemLook& l = kLooks[item];
    if (highlighted)
        platform::SetColour(l.hotFg, l.hotBg);
    else
        platform::SetColour(l.fg, l.bg);
    // Item 1 lands on row 12 and item 6 on row 17, the same rows as the pointer area in
    // WaitForChoice; the two must move together.
    common::PrintCentredPixel(s.ctx, static_cast<float>(item + 11), MenuItemText(item, s.versionFlag));
}

void PrintItems(CabrilloState& s) {
    UseFont(s, FontSymbolSmall);
    for (int item = 1; item <= 6; ++item) PrintItem(s, item, false);
    UseFont(s, FontScreen);
}

void DrawPanel(CabrilloState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 8, 17, 21, 64);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 8, 17, 21, 64);
    platform::SetColour(8, 0);
    platform::Locate(10, 19);
    platform::Print(std::string(40, '\xC4'));

    UseFont(s, FontMonoTiny);
    common::DrawFlagBars(ctx, 5.5f, 10);
    common::ShowSocietyAge(ctx, 22.3f, 70);
    UseFont(s, FontScreen);
    DrawLogos(s);

    UseFont(s, FontMonoMedium);
    platform::SetColour(23, 5);
    common::PrintCentredPixel(ctx, 23, s.paddedCall);
    UseFont(s, FontMonoLarge);
    platform::SetColour(14, 0);
    common::PrintCentredPixel(ctx, 8.8f, " " + s.log.contest.ContestTitle + " ");
    UseFont(s, FontMonoDouble);
    platform::SetColour(15, 5);
    common::PrintCentredPixel(ctx, 5, "Cabrillo formaat");
    UseFont(s, FontScreen);
    platform::SetColour(2, 0);
    common::PrintCentred(ctx, 19, "[V]ersie van Cabrillo (2.0 of 3.0)");
    UseFont(s, FontMonoTiny);
    platform::SetColour(8, 0);
    common::PrintCentredPixel(ctx, 21, " Aanwezig" + platform::Str(static_cast<int64_t>(s.qsoFile.Count())) + " QSO's ");
    UseFont(s, FontScreen);
    PrintItems(s);
}

// The wait of one selection: keys, the four spots and the item area.
std::string WaitForChoice(CabrilloState& s, int& selection) {
    common::ScreenContext& ctx = s.ctx;
    common::KeyClickVariant v = ScreenWaitVariant();
    v.spots.push_back(BackArrowSpot(2, 74, 77, 74, 4, 1));
    v.spots.push_back(HeartSpot(ctx));
    v.spots.push_back(BackArrowSpot(21, 58, 61, 58, 8, 0));
    v.spots.push_back(LabelSpotCabrillo(19, 23, 26, 24, "[V]", 2, 0, "V"));
    common::HotSpot items;
    items.row = 12;
    items.rowLast = 17;
    items.columnFirst = 26;
    items.columnLast = 57;
    items.doubleClick = false;
    // The selection is set one too low because the caller steps down after a blank: row 14 gives
    // 2, and NextSelection(2, false) makes it 3. Row 12 gives 0 for a moment, which becomes 1.
    items.onPointer = [&](const common::KeyClickMouse& m) -> std::optional<std::string> {
        // The bar goes to the item under the pointer (one below, then the usual step down).
        selection = m.row - 12;
        if (m.left) {
            int clicked = 0;
            common::MouseClicked(ctx, clicked);
            if (clicked) {
                // Enter skips that step down, so the missing one is added here; without it a click
                // on item 3 would choose item 2.
                selection += 1;
                return kEnter;
            }
        }
        return std::string(" ");
    };
    v.spots.push_back(items);
    return common::WaitKeyOrClick(ctx, v).key;
}

}  // namespace

// Flag 1 names 3.0, any other value 2.0. The texts are equally wide, so redrawing an item covers
// its old bar completely.
std::string MenuItemText(int item, int16_t versionFlag) {
    switch (item) {
        case 1: return "  Info verzenden via e-mail     ";
        case 2: return "  Basis gegevens controleren    ";
        case 3: return versionFlag == 1 ? "  Log in Cabrillo 3.0 verzenden " : "  Log in Cabrillo 2.0 verzenden ";
        case 4: return "  Inhoud QUAM FILES map zien    ";
        case 5: return "  Opslaan in QUAM FILES map     ";
        case 6: return "  Terug naar Hoofdmenu          ";
        default: return std::string(32, ' ');
    }
}

int NextSelection(int selection, bool up) {
    // Up goes back two because the step below adds one for both directions: 3 becomes 1, then 2,
    // and 1 becomes 5, then 6. Down from 6 reaches 7 and wraps to 1.
    if (up) selection = selection <= 1 ? selection + 4 : selection - 2;
    selection += 1;
    return selection > 6 ? 1 : selection;
}

void DrawLogos(CabrilloState& s) {
    int32_t w = 0, h = 0;
    common::GetCellMetrics(s.ctx, w, h);
    // Takes places and sizes in character cells and scales both corners to pixels. With cells of 8
    // by 16 the first logo runs from (544, 48) to (604, 192).
    auto draw = [&](const char* file, double left, double top, double width, double height) {
        if (!platform::FileExists(file)) return;
        platform::DrawPng(file, platform::RoundHalfEven(left * w), platform::RoundHalfEven(top * h),
                          platform::RoundHalfEven((left + width) * w), platform::RoundHalfEven((top + height) * h));
    };
    draw("Ormixlogo.png", 68, 3, 7.5, 9);
    draw("Ormixkl.png", 65, 17, 14, 4);
}

std::string CabrilloMenuScreen(CabrilloState& s) {
    DrawPanel(s);
    // The bar starts on item 1 at every call, so also after a version switch.
    int selection = 1;
    for (;;) {
        UseFont(s, FontSymbolSmall);
        PrintItem(s, selection, true);
        UseFont(s, FontScreen);
        const std::string key = WaitForChoice(s, selection);
        const std::string m = platform::UpperCase(key);
        // F1 is a short cut to the answer of item 4.
        if (m == platform::ExtKey(platform::key::F1)) return "CAT";
        if (m == "V") return "X";
        if (m == kEnter || m == kEsc) {
            // Item 6 and ESC share entry 0, which keeps the index within the six results.
            if (m == kEsc || selection == 6) selection = 0;
            static const char* const kResults[6] = {"\x1B", "I", "B", "W", "CAT", "O"};
            return kResults[selection];
        }
        // All items are repainted, not just the old one: WaitForChoice may have changed
        // `selection`, and then the item that had the bar is no longer known here.
        PrintItems(s);
        selection = NextSelection(selection, m == platform::ExtKey(platform::key::Up));
    }
}

}  // namespace cabrillo
