/*
 * Shows the selection menu, the sort order menu and the band and mode choice, and waits in each
 * for keys or mouse. Every turn of their loops draws the current choice, builds the hot spots anew
 * and waits; clicks come back as the same key strings as the keyboard, so one set of tests serves
 * both. The two menus return the item chosen, or 0 for ESC. The band choice instead leaves its
 * result in the state: the band text in editText, the mode in modeFilter and the way it ended in
 * editCode.
 */
#include "processing/selection_menus.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/flag.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/logo.h"
#include "common/mouse_waits.h"
#include "common/record_text.h"
#include "common/society_age.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/runtime.h"
#include "platform/screen.h"
#include "processing/fonts.h"
#include "processing/waits.h"

namespace processing {
namespace {

using common::CellLabel;
using common::HotSpot;

const std::string kEnter(1, '\r');
const std::string kEsc(1, '\x1B');
const std::string kArrow = std::string(" ") + '\x11' + " ";

// An extended key arrives as two characters, a zero and then the key's code; an ordinary key is
// one character and fails the size test.
bool IsUp(const std::string& key) { return key.size() == 2 && key[0] == '\0' && key[1] == platform::key::Up; }

common::KeyClickVariant ChooserWait(common::ScreenContext& ctx) { return ProcessingLoopWait(ctx); }

HotSpot ArrowSpot(int row, int column, int fg, int bg, const std::string& key = kEsc) {
    // The arrow text is three characters wide, hence column + 2 as its last column. Both labels
    // have to stand on the same cells.
    return common::LabelSpot(row, column, column + 2, CellLabel{row, column, kArrow, 14, 4},
                             {CellLabel{row, column, kArrow, fg, bg}}, key);
}

// An area whose pointer moves the bar to the row pointed at; a double click there chooses it.
HotSpot ItemArea(common::ScreenContext& ctx, int firstRow, int lastRow, int firstCol, int lastCol, int& position,
                 int firstItem) {
    HotSpot h;
    h.row = firstRow;
    h.rowLast = lastRow;
    h.columnFirst = firstCol;
    h.columnLast = lastCol;
    h.doubleClick = false;
    // The caller's position is held by reference, so it must live as long as the wait that uses
    // this spot.
    h.onPointer = [&ctx, &position, firstRow, firstItem](const common::KeyClickMouse& m) -> std::optional<std::string> {
        // With the first row 7 and first item 1, a pointer on row 9 gives item 3.
        position = m.row - firstRow + firstItem;
        if (m.left) {
            int clicked = 0;
            common::MouseClicked(ctx, clicked);
            // The bar was already moved to this row above, so Enter chooses the item under the
            // pointer.
            if (clicked) return kEnter;
        }
        return std::string();  // the bar follows the pointer
    };
    return h;
}

}  // namespace

// The bar wraps at both ends: with 10 items, Up on 1 goes to 10 and a step down from 10 goes to 1.
// Any key that is not Up moves down, so callers have to deal with Enter, ESC and the empty string
// first.
int MenuBarStep(int position, const std::string& key, int count) {
    if (IsUp(key)) return position <= 1 ? count : position - 1;
    return position >= count ? 1 : position + 1;
}

std::string SelectionItemText(int item, int clockMode, int sortOrder) {
    static const char* const kItems[] = {"  Prefix + Band + Mode   ", "  Prefix + Suffix        ",
                                         "  Band + Mode            ", "  Multipliers per band   ",
                                         "  Multipliers totaal     ", "  Tijd                   ",
                                         "  Zones + Provincie      ", "  QSO's werkstation      ",
                                         "  QSO gemerkt            "};
    // Has to agree with SelectionPass, which sends item 7 to the zone screen below clock mode 3
    // and to the serial numbers from 3 on.
    if (item == 7 && clockMode > 2) return "  Volgnummer RSTS        ";
    if (item >= 1 && item <= 9) return kItems[item - 1];
    static const char* const kOrders[] = {"Call", "Tijd", "Volgorde", "Grafisch"};
    // Item 10, and any number outside 1 to 9, gives the sort line. An order outside 1 to 4 is
    // shown as "Call".
    std::string text = std::string("  Sorteren op ") + kOrders[sortOrder >= 1 && sortOrder <= 4 ? sortOrder - 1 : 0];
    // Filled up to the 25 characters of the other items, so the bar is equally wide on each row
    // and a shorter order name wipes out a longer one.
    text.resize(25, ' ');
    return text;
}

namespace {

void DrawSelectionItem(ProcessingState& s, int item, int fg, int bg) {
    platform::SelectFont(s.ctx.ListFont);
    platform::SetColour(fg, bg);
    // Items 1 to 10 stand on rows 7 to 16. The mouse area in SelectionMenu uses the same rows and
    // has to move with them.
    common::PrintAtCell(s.ctx, static_cast<float>(item + 6), 30,
                        " " + SelectionItemText(item, s.contest.ClockMode, s.sortOrder) + " ");
    platform::SelectFont(s.ctx.MainFont);
}

// The items that SelectionPass refuses while the graph order is on; the two rules have to stay
// alike.
bool Dimmed(const ProcessingState& s, int item) { return s.sortOrder == 4 && item >= 5 && item <= 9; }

void DrawSelectionItems(ProcessingState& s) {
    for (int i = 1; i <= 10; ++i) DrawSelectionItem(s, i, Dimmed(s, i) ? 8 : 7, 0);
}

void DrawSelectionScreen(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::DrawStandardFrames(ctx);
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 8, 4, 22, 37);
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 5, 22, 22, 59);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 5, 22, 22, 59);
    platform::SetColour(23, 5);
    platform::SelectFont(ctx.CallLineFont);
    common::PrintCentredPixel(ctx, 23, s.callBanner);
    platform::SetColour(14, 0);
    platform::SelectFont(ctx.LabelFont);
    common::PrintCentredPixel(ctx, 5.6f, "Selecteren");
    platform::SetColour(28, 5);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 3.5f, s.contest.ContestTitle);
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(14, 5);
    common::PrintAtCell(ctx, 19.85f, 68, s.qsoCountText);
    platform::SelectFont(ctx.ClockSecondsFont);
    common::ShowSocietyAgeBadge(ctx, 6, 67);
    platform::SelectFont(ctx.LabelFont);
    platform::SetColour(3, 5);
    common::PrintAtCell(ctx, 19, 67, "Aanwezig: ");
    common::PrintAtCell(ctx, 21, 68, " QSO's");
    common::PrintAtCell(ctx, 9.1f, 68, "CDate: ");
    common::PrintAtCell(ctx, 12.1f, 68, "Categ: ");
    common::PrintAtCell(ctx, 16.1f, 68, "Prov.: ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(11, 5);
    common::PrintAtCell(ctx, 10, 65, s.contestDateText);
    common::PrintAtCell(ctx, 13, 69, s.contest.CategoryCode);
    common::PrintAtCell(ctx, 17, 69, s.contest.ProvinceCode);
    platform::SetColour(3, 5);
    platform::SelectFont(ctx.LabelFont);
    // Trailing blanks would count in the length below and push the text to the left. Ten
    // characters start at column 72 - 5 = 67.
    const std::string category = common::TrimTrailingBlanks(s.categoryText);
    common::PrintAtCell(ctx, 14, static_cast<float>(72 - common::RoundEven(category.size() / 2.0)), category);
    platform::SelectFont(ctx.MainFont);
    common::DrawLogo(ctx, "Ormixlogo.png", 7, 5, 7.5, 9);
    common::DrawLogo(ctx, "Ormixkl.png", 5, 17, 10, 3);
    common::ShowSocietyAge(ctx, 21.6f, 7.5f);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 18, 23, 21, 58);
    platform::SetColour(8, 0);
    platform::Locate(18, 23);
    platform::Print(std::string(36, '\xC4'));
    platform::SetColour(11, 0);
    common::PrintCentred(ctx, 18, " Selectiekeuze ");
    common::ShowHelpLine(ctx, "[ENTER]Keuze [ESC]Terug");
    DrawSelectionItems(s);
}

}  // namespace

int SelectionMenu(ProcessingState& s, int item) {
    // No order set yet, or ESC in SortOrderChoice, which SelectionPass stores as 0: both become
    // sorting by call.
    if (s.sortOrder == 0) s.sortOrder = 1;
    DrawSelectionScreen(s);
    // The caller's last kind puts the bar back where it was; a value that is no item, such as 0 or
    // 100, starts at the top.
    int position = item >= 1 && item <= 10 ? item : 1;
    for (;;) {
        // A dimmed item can still carry the bar and be returned with Enter. It only gets other
        // colours here; refusing it is left to the caller.
        const bool dim = Dimmed(s, position);
        DrawSelectionItem(s, position, dim ? 1 : 4, dim ? 8 : 7);
        common::KeyClickVariant v = ChooserWait(s.ctx);
        v.spots.push_back(ArrowSpot(22, 54, 8, 0));
        v.spots.back().pauseBeforeReturn = 0.5;
        v.spots.push_back(ArrowSpot(2, 74, 4, 1));
        v.spots.push_back(ColourSwitchHotspot(s.ctx));
        v.spots.push_back(ItemArea(s.ctx, 7, 16, 29, 53, position, 1));
        const std::string key = common::WaitKeyOrClick(s.ctx, v).key;
        // Redraws all items without the bar before the position is acted on, so no second bar
        // stays behind when it moves.
        DrawSelectionItems(s);
        // The position has been changed by the mouse area already; going on to MenuBarStep would
        // move it one further.
        if (key.empty()) continue;  // the pointer moved the bar
        if (key == kEsc) return 0;
        if (key == kEnter) {
            DrawSelectionItem(s, position, 14, 4);
            return position;
        }
        position = MenuBarStep(position, key, 10);
    }
}

// Draws its box over the lower part of the selection menu and leaves it there; SelectionPass
// restores the page afterwards. The result is 1 to 4 in the order of the texts, the same numbers
// that OrderSettings reads.
int SortOrderChoice(ProcessingState& s) {
    static const char* const kItems[] = {"Op call    ", "Op tijd    ", "Op volgorde", "Grafisch   "};
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 17, 23, 21, 58);
    platform::SetColour(8, 0);
    platform::Locate(17, 23);
    platform::Print(std::string(36, '\xC4'));
    auto drawItem = [&](int i, int fg, int bg) {
        platform::SelectFont(ctx.ListFont);
        platform::SetColour(fg, bg);
        // Items 1 to 4 stand on rows 18 to 21, the rows given to the mouse area below.
        common::PrintAtCell(ctx, static_cast<float>(i + 17), 36, std::string(" ") + kItems[i - 1] + " ");
        platform::SelectFont(ctx.MainFont);
    };
    for (int i = 1; i <= 4; ++i) drawItem(i, 7, 0);
    int position = 1;
    for (;;) {
        drawItem(position, 4, 7);
        common::KeyClickVariant v = ChooserWait(ctx);
        v.spots.push_back(ArrowSpot(22, 54, 8, 0));
        v.spots.push_back(ArrowSpot(2, 74, 4, 1));
        v.spots.push_back(ItemArea(ctx, 18, 21, 26, 48, position, 1));
        const std::string key = common::WaitKeyOrClick(ctx, v).key;
        for (int i = 1; i <= 4; ++i) drawItem(i, 7, 0);
        if (key.empty()) continue;
        if (key == kEsc) return 0;
        if (key == kEnter) return position;
        position = MenuBarStep(position, key, 4);
    }
}

std::string BandCycleText(int bandIndex) {
    static const char* const kBands[] = {"160", "80", "40", "20", "15", "10", "Ong", "All"};
    // An index outside 1 to 8 gives an empty text. The stored index can be 0, since the band
    // choice steps it back when it ends.
    return bandIndex >= 1 && bandIndex <= 8 ? kBands[bandIndex - 1] : "";
}

// Sets index, filter and text together so that they cannot disagree. "All" is an empty filter,
// which the scans take as every mode.
void SetModeStep(ProcessingState& s, int step) {
    s.modeIndex = step;
    switch (step) {
        case 1: s.modeFilter = "C"; s.modeText = "CW "; break;
        case 2: s.modeFilter = "S"; s.modeText = "SSB"; break;
        default: s.modeFilter.clear(); s.modeText = "All"; break;
    }
}

void ChooseBandModeProcessing(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLine(ctx, "[Cursor]Band   [ENTER]Keuze [ESC]Terug");
    // The mode starts at all on every call, while the band goes on from the index the state holds.
    SetModeStep(s, 0);
    bool nextBand = true;
    for (;;) {
        if (nextBand) {
            // Steps before showing: from 7 it opens on 8, "All", and from 8 it goes round to 1,
            // "160".
            if (++s.bandIndex > 8) s.bandIndex = 1;
            s.editText = BandCycleText(s.bandIndex);
        }
        // Stepping on is the normal case; only a change of mode holds the band for one turn.
        nextBand = true;
        platform::SetColour(3, 0);
        platform::Locate(25, 58);
        platform::Print(" F1");
        platform::SetColour(7, 0);
        platform::Print("Mode All,SSB,CW");
        platform::SetColour(8, 0);
        platform::Locate(18, 23);
        platform::Print(std::string(36, '\xC4'));
        platform::SetColour(11, 0);
        common::PrintCentred(ctx, 18, " Mode: " + s.modeText + " ");
        platform::SetColour(14, 4);
        platform::Locate(20, 42);
        platform::Print(s.editText);
        platform::SetColour(7, 0);
        // The blank wipes the third character of a longer band, as when "80" follows "160".
        platform::Print(" ");
        platform::Locate(20, 46);
        platform::Print("m band.");

        common::KeyClickVariant v = ChooserWait(ctx);
        const std::string f1 = platform::ExtKey(platform::key::F1);
        v.spots.push_back(common::LabelSpot(22, 49, 51, CellLabel{22, 49, " F1 ", 14, 4}, {CellLabel{22, 49, " F1 ", 8, 0}}, f1));
        v.spots.push_back(common::LabelSpot(25, 58, 60, CellLabel{25, 58, " F1", 14, 4}, {CellLabel{25, 58, " F1", 14, 0}}, f1));
        v.spots.push_back(ArrowSpot(2, 74, 4, 1));
        v.spots.push_back(common::LabelSpot(22, 54, 55, CellLabel{22, 54, kArrow, 14, 4}, {CellLabel{22, 54, kArrow, 8, 0}}, kEsc));
        HotSpot panel;
        panel.row = 19;
        panel.rowLast = 21;
        panel.columnFirst = 23;
        panel.columnLast = 58;
        panel.key = kEnter;
        panel.onPointer = [&ctx](const common::KeyClickMouse& m) -> std::optional<std::string> {
            // Turning the wheel gives a blank, which none of the tests below know, so the loop
            // goes on to the next band.
            if (m.wheel == 0) return std::nullopt;
            common::DrainMouseFast(ctx);
            return std::string(" ");
        };
        v.spots.push_back(panel);
        HotSpot cursor = common::LabelSpot(25, 25, 30, CellLabel{25, 25, "Cursor", 14, 4}, {CellLabel{25, 25, "Cursor", 14, 0}}, "");
        cursor.doubleClick = false;
        cursor.onPointer = [&ctx](const common::KeyClickMouse& m) -> std::optional<std::string> {
            // Here a click does the same as the wheel: it steps to the next band, where a click in
            // the panel stands for Enter.
            if (!m.left && m.wheel == 0) return std::nullopt;
            common::DrainMouseFast(ctx);
            return std::string(" ");
        };
        v.spots.push_back(cursor);
        v.spots.push_back(common::LabelSpot(25, 38, 42, CellLabel{25, 38, "ENTER", 14, 4}, {CellLabel{25, 38, "ENTER", 14, 0}}, kEnter));
        const std::string key = common::WaitKeyOrClick(ctx, v).key;

        // PgDn does the same as F1: all, CW, SSB and round again, with the band left as it is.
        if (key == f1 || key == platform::ExtKey(platform::key::PgDn)) {
            SetModeStep(s, s.modeIndex >= 2 ? 0 : s.modeIndex + 1);
            nextBand = false;
            continue;
        }
        if (key == kEnter) {
            s.editCode = 0;
            // Undoes the step that the next call makes first, so that call opens on the band left
            // here. From 1 this gives 0, which steps back to 1.
            --s.bandIndex;
            return;
        }
        if (key == kEsc) {
            // Code 1 tells the caller that no band was chosen: PrefixKind asks for the prefix
            // again and AskedKind returns to the menu. Any key not tested here falls through to
            // the next band, cursor up included.
            s.editCode = 1;
            --s.bandIndex;
            s.editText.clear();
            return;
        }
    }
}

}  // namespace processing
