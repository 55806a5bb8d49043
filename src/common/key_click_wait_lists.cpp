// The key-or-click waits of the two list editors (prefix index and province list).
#include <memory>

#include "common/clock_bar.h"
#include "common/colour_preset.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "platform/keys.h"

namespace common {

namespace {

const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');
const std::string kArrow = std::string(" ") + '\x11' + " ";

CellLabel Hot(int row, int col, std::string text) { return {row, col, std::move(text), 14, 4}; }
CellLabel Dark(int row, int col, std::string text) { return {row, col, std::move(text), 8, 0}; }

// A label drawn in 8 on 0, lit in 14 on 4.
HotSpot DarkLabel(int row, int first, int last, int col, const std::string& text,
                  std::string key) {
    return LabelSpot(row, first, last, Hot(row, col, text), {Dark(row, col, text)},
                     std::move(key));
}

// A help-line key name: its key letters in 14 on 0, the rest in 7 on 0.
HotSpot HelpLineLabel(int first, int last, int col, const std::string& keyPart,
                      const std::string& rest, std::string key) {
    const int restCol = col + static_cast<int>(keyPart.size());
    return LabelSpot(25, first, last, Hot(25, col, keyPart + rest),
                     {CellLabel{25, col, keyPart, 14, 0}, CellLabel{25, restCol, rest, 7, 0}},
                     std::move(key));
}

// The parts every list-editor wait shares: the heart as the mouse reader, which also clears
// the clicked row and the mouse position before each pass, and the per-wait text clock.
KeyClickVariant ListEditorBase(ScreenContext& ctx) {
    KeyClickVariant v;
    v.mouse = MouseTaking::OnePerPass;
    v.order = PassOrder::MouseKeyClock;
    v.upperCase = UpperCaseRule::AllBytes;
    v.closingStepsAfterSpot = false;
    v.startFg = 7;
    v.startBg = 0;
    v.passesPerSecond = 300;
    v.readMouse = [&ctx](KeyClickMouse& m) {
        ctx.ClickedListRow = 0;
        ctx.MouseRow = 0;
        ctx.MouseColumn = 0;
        float took = 0;
        ColourSwitchHotspotHeart(ctx, took);
        if (took == 0) return false;
        m = KeyClickMouseOf(ctx);
        return true;
    };
    auto lastSecond = std::make_shared<int>(0);
    v.clock = [lastSecond] { ShowTopBarClockText(*lastSecond); };
    return v;
}

// The browse list (columns 6-59 of its rows): the wheel scrolls, a press selects the row and a
// double click opens it. `above` is the screen row before the list's first row.
HotSpot BrowseListArea(ScreenContext& ctx, int firstRow, int lastRow) {
    const int above = firstRow - 1;
    HotSpot s;
    s.row = firstRow;
    s.rowLast = lastRow;
    s.columnFirst = 6;
    s.columnLast = 59;
    s.doubleClick = false;
    s.onPointer = [&ctx, above](const KeyClickMouse& m) -> std::optional<std::string> {
        ctx.ClickedListRow = 0;
        if (m.wheel < 0) return platform::ExtKey(platform::key::Up);
        if (m.wheel > 0) return std::string("(");  // a step down, as any key the list ignores
        if (!m.left) return std::nullopt;
        int clicked = 0;
        MouseClicked(ctx, clicked);
        ctx.ClickedListRow = static_cast<int16_t>(m.row - above);
        return clicked ? std::string("KS") : std::string();
    };
    return s;
}

// A press on the list's top or bottom frame pages at once (no double click needed).
HotSpot PageBar(int row, int code) {
    HotSpot s;
    s.row = row;
    s.columnFirst = 16;
    s.columnLast = 59;
    s.doubleClick = false;
    s.onPointer = [code](const KeyClickMouse& m) -> std::optional<std::string> {
        if (!m.left) return std::nullopt;
        return platform::ExtKey(code);
    };
    return s;
}

// The choice menu's items (columns 30-48 of the given rows): the pointer highlights, a double
// click chooses. The row reported is the screen row less `base`.
HotSpot ChoiceMenuArea(ScreenContext& ctx, int firstRow, int lastRow, int base) {
    HotSpot s;
    s.row = firstRow;
    s.rowLast = lastRow;
    s.columnFirst = 30;
    s.columnLast = 48;
    s.doubleClick = false;
    s.onPointer = [&ctx, base](const KeyClickMouse& m) -> std::optional<std::string> {
        ctx.ClickedListRow = 0;
        if (m.left) {
            int clicked = 0;
            MouseClicked(ctx, clicked);
            if (clicked) return kEnter;
        }
        ctx.ClickedListRow = static_cast<int16_t>(m.row - base);
        return std::string();
    };
    return s;
}

}  // namespace

KeyClickVariant IndexKeyClickVariant(ScreenContext& ctx, const std::string& mode) {
    KeyClickVariant v = ListEditorBase(ctx);
    if (mode == "B1") {
        v.spots.push_back(DarkLabel(20, 68, 75, 68, "[H.Menu]", "XX"));
        // "[Enter]" gives ESC: the list opens the choice menu on either.
        v.spots.push_back(DarkLabel(20, 59, 66, 59, "[Enter]", kEsc));
        v.spots.push_back(HelpLineLabel(29, 35, 30, "W", "ijzig", "W"));
        v.spots.push_back(HelpLineLabel(37, 44, 37, "V", "ervallen", "V"));
        v.spots.push_back(HelpLineLabel(47, 51, 47, "N", "ieuw", "N"));
        v.spots.push_back(HelpLineLabel(53, 59, 53, "F1", "Zoek", platform::ExtKey(platform::key::F1)));
        v.spots.push_back(HelpLineLabel(60, 65, 60, "C", "all", "C"));
        v.spots.push_back(HelpLineLabel(67, 72, 67, "A", "fdruk", "A"));
        v.spots.push_back(BrowseListArea(ctx, 4, 19));
        v.spots.push_back(PageBar(3, platform::key::PgUp));
        v.spots.push_back(PageBar(20, platform::key::PgDn));
    } else if (mode == "KEUZE") {
        v.spots.push_back(ChoiceMenuArea(ctx, 11, 17, 9));
        v.spots.push_back(DarkLabel(20, 57, 64, 57, kArrow, kEsc));
    } else if (mode == "VERW") {
        // Only "J" is yes at these questions, so the back arrow may give Enter.
        v.spots.push_back(DarkLabel(23, 65, 72, 65, kArrow, kEnter));
        v.spots.push_back(DarkLabel(23, 59, 62, 59, "[Ja]", "J"));
    } else if (mode == "NG") {
        v.spots.push_back(DarkLabel(21, 61, 68, 61, kArrow, kEsc));
    } else if (mode == "J1") {
        v.spots.push_back(DarkLabel(19, 65, 72, 65, kArrow, kEnter));
        v.spots.push_back(DarkLabel(19, 59, 62, 59, "[Ja]", "J"));
    } else if (mode == "TEST") {
        v.spots.push_back(DarkLabel(17, 55, 59, 55, kArrow, kEsc));
    }
    return v;
}

void WaitKeyOrClickIndex(ScreenContext& ctx, std::string& keyText) {
    KeyClickVariant v = IndexKeyClickVariant(ctx, keyText);
    keyText = WaitKeyOrClick(ctx, v).key;
}

KeyClickVariant ProvinceKeyClickVariant(ScreenContext& ctx, const std::string& mode) {
    KeyClickVariant v = ListEditorBase(ctx);
    v.rateLimitBeforeKey = true;
    v.endFg = 7;
    v.endBg = 0;
    if (mode == "B1") {
        // "[H.Menu]" gives ESC, with which the list returns to the main menu. No page bars.
        v.spots.push_back(DarkLabel(18, 64, 72, 64, "[H.Menu]", kEsc));
        v.spots.push_back(BrowseListArea(ctx, 7, 17));
    } else if (mode == "KEUZE") {
        v.spots.push_back(ChoiceMenuArea(ctx, 12, 16, 11));
    } else if (mode == "VERW") {
        v.spots.push_back(DarkLabel(22, 65, 72, 65, kArrow, kEnter));
        v.spots.push_back(DarkLabel(22, 59, 62, 59, "[Ja]", "J"));
    } else if (mode == "INFO") {
        v.spots.push_back(DarkLabel(18, 64, 72, 65, kArrow, kEsc));
    } else if (mode == "AANW") {
        v.spots.push_back(DarkLabel(22, 65, 72, 65, kArrow, kEsc));
    }
    return v;
}

void WaitKeyOrClickProvince(ScreenContext& ctx, std::string& keyText) {
    KeyClickVariant v = ProvinceKeyClickVariant(ctx, keyText);
    keyText = WaitKeyOrClick(ctx, v).key;
}

}  // namespace common
