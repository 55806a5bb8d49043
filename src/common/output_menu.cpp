/*
 * Runs a full-screen menu that ends in a short result string for the caller. AdifMenu and
 * TextLogMenu only fill an OutputMenu with texts, colours, positions and drawing hooks;
 * OutputMenuScreen draws it once and then loops: paint the bar, wait for a key or the mouse, and
 * return a result or move the bar. The mouse is turned into keys inside WaitForChoice, so the loop
 * handles both alike. The selection is 1-based, and the pointer handler changes it directly
 * through a reference.
 */
#include "common/output_menu.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/colour_preset.h"
#include "common/flag.h"
#include "common/key_click_wait.h"
#include "common/logo.h"
#include "common/mouse_waits.h"
#include "common/record_text.h"
#include "common/screen_fonts.h"
#include "common/society_age.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/runtime.h"
#include "platform/screen.h"

namespace common {

using namespace output_fonts;

namespace {

const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');
const std::string kArrow = std::string(" ") + '\x11' + " ";
const std::string kHeart = std::string(" ") + '\x03' + " ";
// Row of item 1. PrintItem works the same row out as 12 + item, so the two must change together or
// the pointer picks the wrong item.
constexpr int kFirstItemRow = 13;

void UseFont(ScreenContext& ctx, int slot) { platform::SelectFont(FontSlotRef(ctx, slot)); }

// Takes a 1-based item and prints in the font that is current, so the caller selects itemFont
// first.
void PrintItem(ScreenContext& ctx, const OutputMenu& m, int item, bool selected) {
    const OutputMenuItem& it = m.items[static_cast<size_t>(item - 1)];
    if (selected)
        platform::SetColour(it.selectedFg, it.selectedBg);
    else
        platform::SetColour(it.fg, it.bg);
    PrintCentredPixel(ctx, static_cast<float>(12 + item), it.text);
}

// Paints every item unselected, which also wipes the bar; the loop paints the bar again
// afterwards.
void PrintItems(ScreenContext& ctx, const OutputMenu& m) {
    UseFont(ctx, m.itemFont);
    for (int i = 1; i <= static_cast<int>(m.items.size()); ++i) PrintItem(ctx, m, i, false);
    UseFont(ctx, FontScreen);
}

// The order matters, since each box paints over what lies under it: the outer frame, the inner
// field, the halo and the black panel, and only then the texts that stand on the panel.
void DrawPanel(ScreenContext& ctx, const OutputMenu& m) {
    platform::SetColour(1, 1);
    DrawBox(ctx, 2, 1, 24, 80);
    platform::SetColour(5, 5);
    DrawBox(ctx, 3, 1, 23, 80);
    // Runs after the two large boxes, which would otherwise cover the badge.
    if (m.drawBadge) m.drawBadge(ctx);
    UseFont(ctx, FontScreen);

    UseFont(ctx, FontMonoMedium);
    platform::SetColour(23, 5);
    PrintCentredPixel(ctx, 23, m.callText);
    UseFont(ctx, FontScreen);
    platform::SetColour(8, 8);
    DrawBoxHaloFramed(ctx, 9, 17, 20, 64);
    platform::SetColour(0, 0);
    DrawBox(ctx, 9, 17, 20, 64);
    platform::SetColour(8, 0);
    platform::Locate(11, 19);
    // ruleLength must not be negative: the cast would turn it into a huge length.
    platform::Print(std::string(static_cast<size_t>(m.ruleLength), '\xC4'));

    UseFont(ctx, FontMonoLarge);
    platform::SetColour(14, 0);
    PrintCentredPixel(ctx, m.titleRow, m.title);
    UseFont(ctx, FontMonoDouble);
    platform::SetColour(15, 5);
    PrintCentredPixel(ctx, 5, m.heading);
    UseFont(ctx, m.countFont);
    platform::SetColour(8, 0);
    PrintCentredPixel(ctx, 20, " Aanwezig" + platform::Str(static_cast<int64_t>(m.qsoCount)) + " QSO's ");
    UseFont(ctx, FontScreen);
    // Comes after the black panel, because the text log menu prints its extra line on it.
    if (m.drawExtra) m.drawExtra(ctx);
    PrintItems(ctx, m);
}

// Both arrows carry kEsc, so clicking one leaves the menu just as the key does.
HotSpot ArrowSpot(int row, int first, int last, int column, int fg, int bg) {
    return LabelSpot(row, first, last, {row, column, kArrow, 14, 4}, {{row, column, kArrow, fg, bg}}, kEsc);
}

// One wait of the selection loop: a key, or what the spots make of the mouse.
std::string WaitForChoice(ScreenContext& ctx, const OutputMenu& m, int& selection) {
    KeyClickVariant v;
    v.mouse = MouseTaking::AllQueued;
    v.order = PassOrder::KeyClockMouse;
    v.upperCase = UpperCaseRule::AllBytes;
    v.restoreCursor = false;
    v.hideCursor = false;
    // The heart runs an action instead of giving a key: it changes the colour scheme.
    v.spots.push_back(LabelSpotRun(2, 70, 73, {2, 70, kHeart, 14, 4}, {{2, 70, kHeart, 3, 1}},
                                   [&ctx] { CycleColourScheme(ctx); }));
    v.spots.push_back(ArrowSpot(2, 74, 77, 74, 4, 1));
    v.spots.push_back(ArrowSpot(20, 58, 66, m.panelArrowColumn, 8, 0));
    HotSpot items;
    items.row = kFirstItemRow;
    items.rowLast = kFirstItemRow + static_cast<int>(m.items.size()) - 1;
    items.columnFirst = 26;
    items.columnLast = m.itemColumnLast;
    // The handler below makes its own double-click test with MouseClicked.
    items.doubleClick = false;
    // Captures by reference, which holds because v, and the handler with it, lives only for this
    // one wait.
    items.onPointer = [&](const KeyClickMouse& mouse) -> std::optional<std::string> {
        // The bar goes to the item under the pointer: one above it here, then the usual step
        // down that any other key makes.
        selection = mouse.row - kFirstItemRow;
        // Here the selection is still one short: pointer row 15 gave 2, and row 13 gives 0. The "
        // " returned below lets the loop step it to 3 or 1 before it is used as an index.
        if (mouse.left) {
            int clicked = 0;
            // Waits for the button to be let go, then for a second press within the program's
            // window. A single click therefore only moves the bar.
            MouseClicked(ctx, clicked);
            if (clicked) {
                // Enter returns at once without the loop's step down, so the step is made here: on
                // row 15, 2 becomes 3 and items[2] is chosen.
                selection += 1;
                return kEnter;
            }
        }
        return std::string(" ");
    };
    v.spots.push_back(items);
    for (const OutputMenuLabel& l : m.labels)
        v.spots.push_back(LabelSpot(l.row, l.columnFirst, l.columnLast, {l.row, l.column, l.text, 14, 4},
                                    {{l.row, l.column, l.text, l.fg, l.bg}}, l.key));
    return WaitKeyOrClick(ctx, v).key;
}

}  // namespace

// The menu needs at least one item, as the bar is painted on item 1 before anything is read.
std::string OutputMenuScreen(ScreenContext& ctx, const OutputMenu& m) {
    DrawPanel(ctx, m);
    const int count = static_cast<int>(m.items.size());
    int selection = 1;
    for (;;) {
        UseFont(ctx, m.itemFont);
        PrintItem(ctx, m, selection, true);
        UseFont(ctx, FontScreen);
        const std::string key = WaitForChoice(ctx, m, selection);
        if (key == "@") platform::NormalEnd();
        if (key == kEnter) return m.items[static_cast<size_t>(selection - 1)].result;
        if (key == kEsc) return kEsc;
        // Returns a direct key whatever item the bar is on. The size test keeps longer key strings
        // from matching by their first byte.
        if (key.size() == 1 && !m.directKeys.empty() && m.directKeys.find(key[0]) != std::string::npos)
            return key;
        // Repaints all items, not just the old one, because the pointer may have changed the
        // selection since the bar was drawn.
        PrintItems(ctx, m);
        // Up from item 1 wraps to the last item. Every other key that gets here steps down, and
        // from the last item wraps to 1.
        if (key == platform::ExtKey(platform::key::Up))
            selection = selection <= 1 ? count : selection - 1;
        else
            selection = selection >= count ? 1 : selection + 1;
    }
}

// The last item has kEsc as its result, so the caller cannot tell it from the Esc key.
OutputMenu AdifMenu(const std::string& callLabel, const std::string& contestTitle, int32_t qsoCount) {
    OutputMenu m;
    m.items = {
        {" Via Wordpad bestand opslaan  ", "W", 11, 0, 15, 2},
        {" Opslaan in QUAM FILES map    ", "O", 7, 0, 4, 7},
        {" Opslaan op drive of stick    ", "F", 7, 0, 4, 7},
        {" Inhoud QUAM FILES map zien   ", "CAT", 7, 0, 4, 7},
        {" Terug naar QSO's bewerken    ", kEsc, 12, 0, 15, 4},
    };
    m.itemFont = FontSymbolSmall;
    m.itemColumnLast = 60;
    m.panelArrowColumn = 58;
    m.callText = callLabel;
    // Trailing blanks would count in the width and push the centred title to the left.
    m.title = TrimTrailingBlanks(contestTitle);
    m.titleRow = 9.7f;
    m.heading = "ADIF logfile maken";
    m.ruleLength = 44;
    m.qsoCount = qsoCount;
    m.countFont = FontMonoSmall;
    m.drawBadge = [](ScreenContext& ctx) {
        // The bars in the font's own rows, the age at its fixed place.
        UseFont(ctx, FontMonoSmall);
        DrawFlagBlock(ctx, 7, 10);
        ShowSocietyAge(ctx, 22.3f, 70);
        UseFont(ctx, FontScreen);
        DrawLogo(ctx, "Ormixlogo.png", 68, 3, 7.5, 9);
        DrawLogo(ctx, "Ormixkl.png", 65, 17, 14, 4);
    };
    return m;
}

std::string AdifMenuScreen(ScreenContext& ctx, const std::string& callLabel,
                           const std::string& contestTitle, int32_t qsoCount) {
    return OutputMenuScreen(ctx, AdifMenu(callLabel, contestTitle, qsoCount));
}

OutputMenu TextLogMenu(const std::string& callLabel, const std::string& contestTitle,
                       int32_t qsoCount, int pageBreakFlag) {
    OutputMenu m;
    m.items = {
        {" Via Wordpad afdrukken/opslaan  ", "W", 11, 0, 15, 2},
        {" Opslaan in QUAM FILES map      ", "O", 7, 0, 4, 7},
        {" Inhoud QUAM FILES map zien     ", "CAT", 7, 0, 4, 7},
        {" Terug naar QSO's bewerken      ", kEsc, 12, 0, 15, 4},
    };
    m.itemFont = FontSymbolSmall;
    m.itemColumnLast = 57;
    m.panelArrowColumn = 59;
    // Lies over the "[B]" that drawExtra prints: that line is 29 characters long, so centred in 80
    // columns with 25 free on the left it starts at column 26. Row 18 is free because the four
    // items end on row 16.
    m.labels = {{18, 26, 28, 26, "[B]", 9, 0, "B"}};
    // Needed for the label as well as the keyboard: without it the loop would take the label's "B"
    // for a step down.
    m.directKeys = "B";
    m.callText = " " + callLabel + " ";
    m.title = " " + contestTitle + " ";
    m.titleRow = 10;
    m.heading = "Afdrukken contest";
    m.ruleLength = 40;
    m.qsoCount = qsoCount;
    m.countFont = FontScreenSmall;
    m.drawBadge = [](ScreenContext& ctx) {
        UseFont(ctx, FontMonoSmall);
        DrawFlagBars(ctx, 6, 10);
        UseFont(ctx, FontScreen);
        DrawLogo(ctx, "Ormixlogo.png", 68, 3, 7.5, 9);
        DrawLogo(ctx, "Ormixkl.png", 65, 17, 14, 4);
        ShowSocietyAge(ctx);
    };
    // Copies the flag, since the hook runs after this function has returned. The text shows the
    // state at the time the menu was built, so a changed flag needs a new menu. A flag other than
    // 0 or 1 prints no line.
    m.drawExtra = [pageBreakFlag](ScreenContext& ctx) {
        platform::SetColour(9, 0);
        if (pageBreakFlag == 1) PrintCentred(ctx, 18, "[B] Paginawissel staat nu AAN");
        if (pageBreakFlag == 0) PrintCentred(ctx, 18, "[B] Paginawissel staat nu UIT");
    };
    return m;
}

std::string TextLogMenuScreen(ScreenContext& ctx, const std::string& callLabel,
                              const std::string& contestTitle, int32_t qsoCount, int pageBreakFlag) {
    return OutputMenuScreen(ctx, TextLogMenu(callLabel, contestTitle, qsoCount, pageBreakFlag));
}

}  // namespace common
