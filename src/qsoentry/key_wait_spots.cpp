/*
 * Turns a screen's context word into the list of mouse hot spots the key-or-click wait works with.
 * KeyWaitSpots picks one branch by exact comparison with the word and fills the list through small
 * builders: Button and Arrow for drawn labels, Area for unlabelled regions, and Draw to pack
 * labels and colours into closures that paint when called. Building the list paints nothing. The
 * closures hold the EntryState by reference, so it must outlive the list, and several of them
 * write their result, such as the list row or the menu item, into that state. Where spots overlap,
 * their order in the list decides.
 */
#include "qsoentry/key_wait_spots.h"

#include <optional>

#include "common/cell_text.h"
#include "common/mouse_waits.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/state.h"

namespace qsoentry {

namespace {

using common::HotSpot;

const std::string kEnter = "\r";
const std::string kEsc = "\x1B";
const std::string kTab = "\t";
const std::string kArrow = std::string(" ") + '\x11' + " ";
constexpr int kAnyColumnLast = 1000;
constexpr int kScreen = -1;  // a label in FontScreen through the cursor

// How a label is drawn: text at a cell through the cursor (font kScreen), or pixel text at a
// (fractional) cell position in one of the program's fonts, or centred by pixels on its row.
struct Label {
    // Row may be fractional: the LISTEN screen's arrow sits at 24.05, a little below the text
    // line. A centred label leaves the column unused.
    float row = 0;
    float column = 0;
    std::string text;
    int font = kScreen;
    bool centred = false;
};

// The closure owns its labels but only refers to s. Parts are painted in order, each in its own
// colours, which is how one button can show a bright hot letter followed by dimmer text.
std::function<void()> Draw(EntryState& s, std::vector<std::pair<Label, std::pair<int, int>>> parts) {
    return [&s, parts = std::move(parts)] {
        for (const auto& [l, colours] : parts) {
            platform::SetColour(colours.first, colours.second);
            // Only whole rows can go through the text cursor. Row 24.05 differs from 24, so it
            // falls through to the cell printing below, even in the screen font.
            if (l.font == kScreen && !l.centred && l.row == static_cast<int>(l.row)) {
                platform::Locate(static_cast<int>(l.row), static_cast<int>(l.column));
                platform::Print(l.text);
                continue;
            }
            if (l.font != kScreen) Select(s, l.font);
            if (l.centred)
                common::PrintCentredPixel(s.ctx, l.row, l.text);
            else
                common::PrintAtCell(s.ctx, l.row, l.column, l.text);
            // Restored after each label, because the next one may be a kScreen label that relies
            // on the screen font being selected.
            SelectScreenFont(s);
        }
    };
}

// A labelled button: `lit` in 14 on 4 while the pointer is on it, `normal` in fg on bg.
HotSpot Button(EntryState& s, int row, int first, int last, Label lit, Label normal, int fg, int bg,
               std::string key, int litFg = 14, int litBg = 4) {
    HotSpot h;
    h.row = row;
    h.columnFirst = first;
    h.columnLast = last;
    h.drawHighlighted = Draw(s, {{lit, {litFg, litBg}}});
    h.drawNormal = Draw(s, {{normal, {fg, bg}}});
    h.key = std::move(key);
    return h;
}
// With one label for both states, only the colours change under the pointer.
HotSpot Button(EntryState& s, int row, int first, int last, Label label, int fg, int bg,
               std::string key) {
    return Button(s, row, first, last, label, label, fg, bg, std::move(key));
}
// The clickable columns first to last are given apart from the column where the three-cell arrow
// is drawn, so the two can differ. The key is ESC; an arrow that must give another key is built
// with Button.
HotSpot Arrow(EntryState& s, int row, int first, int last, int column, int fg, int bg) {
    return Button(s, row, first, last, {static_cast<float>(row), static_cast<float>(column), kArrow},
                  fg, bg, kEsc);
}

// An area without a label.
HotSpot Area(int row, int rowLast, int first, int last, std::string key) {
    HotSpot h;
    h.row = row;
    h.rowLast = rowLast;
    h.columnFirst = first;
    h.columnLast = last;
    h.key = std::move(key);
    return h;
}

// The wheel over the edit box: a key once the mouse has come to rest.
HotSpot EditBoxWheel(EntryState& s, std::string down, std::string up) {
    // The area has no key of its own, only wheel keys; the caller passes an empty string for a
    // direction that should give none.
    HotSpot h = Area(8, 19, 25, 60, "");
    h.doubleClick = false;
    h.wheelDownKey = std::move(down);
    h.wheelUpKey = std::move(up);
    h.beforeWheelKey = [&s] { common::WaitMouseIdle(s.ctx); };
    return h;
}

std::string Ext(int code) { return platform::ExtKey(code); }

// The list lines are drawn in FontBold: the pointer is taken in that font's cells, so the list
// window learns from Row which line was meant.
std::optional<std::string> ListLines(EntryState& s, const common::KeyClickMouse&) {
    Select(s, FontBold);
    int32_t w = 0, h = 0;
    common::GetCellMetrics(s.ctx, w, h);
    // Guards the divisions below; without usable metrics the previous Column and Row stay. Cells
    // count from 1: with 8-pixel cells, x = 16 gives 16 / 8 + 1 = column 3.
    if (w > 0 && h > 0) {
        s.MouseState.Column = static_cast<int16_t>(platform::MouseX() / w + 1);
        s.MouseState.Row = static_cast<int16_t>(platform::MouseY() / h + 1);
    }
    // Must follow the measuring above, which needs FontBold selected.
    SelectScreenFont(s);
    const int wheel = platform::MouseWheel();
    if (wheel != 0) {
        common::DrainMouseFast(s.ctx);
        return wheel < 0 ? "-" : "+";
    }
    if (platform::MouseButton(1)) {
        int clicked = 0;
        common::MouseClicked(s.ctx, clicked);
        if (clicked) {
            common::WaitMouseIdle(s.ctx);
            return "WZ";
        }
    }
    // No key results, but MouseState already holds the new row and column.
    return std::nullopt;
}

}  // namespace

std::vector<HotSpot> KeyWaitSpots(EntryState& s, const std::string& word) {
    std::vector<HotSpot> spots;
    const std::string PgDn = Ext(platform::key::PgDn), PgUp = Ext(platform::key::PgUp),
                      F1 = Ext(platform::key::F1);
    if (word == "WIJZ" || word == "WIJZ2") {
        const bool first = word == "WIJZ";
        // On WIJZ only wheel down acts (Enter); on WIJZ2 wheel up also gives ESC.
        spots.push_back(EditBoxWheel(s, kEnter, first ? "" : kEsc));
        if (first) {
            HotSpot pgDn = Button(s, 10, 54, 59, {10, 54, " [PgDn] ", FontMonoSmall}, 9, 0, PgDn);
            pgDn.press = true;
            pgDn.wheelUpKey = PgDn;
            spots.push_back(pgDn);
        } else {
            HotSpot pgUp = Button(s, 11, 53, 57, {11, 53, " [PgUp] ", FontMonoSmall}, 9, 0, PgUp);
            pgUp.press = true;
            spots.push_back(pgUp);
        }
        spots.push_back(Button(s, 19, 46, 52, {19, 46, "[ENTER]"}, 8, 0, kEnter));
        spots.push_back(Arrow(s, 19, 56, 58, 56, 8, 0));
        const int valueRow = first ? 10 : 11;
        spots.push_back(Area(valueRow, 0, 39, 42, kEnter));
    } else if (word == "QSOOK") {
        spots.push_back(Arrow(s, 23, 60, 61, 60, 8, 1));
        // Although the label reads [J]a, this screen gets Enter, whereas OK?, DUB1 and DUB2 get
        // the letter J.
        spots.push_back(Button(s, 23, 55, 58, {23, 55, "[J]a"}, 8, 1, kEnter));
    } else if (word == "OK?") {
        spots.push_back(Button(s, 20, 46, 49, {20, 46, "[J]a"}, {20, 46, "[J]a "}, 14, 1, "J"));
        spots.push_back(Arrow(s, 22, 55, 57, 55, 9, 1));
    } else if (word == "BAND") {
        // Both texts are eight characters from the same column, so each fully overwrites the other
        // when the highlight changes.
        spots.push_back(Button(s, 18, 22, 27, {18, 22, " [Mode ]"}, {18, 22, " [Mode] "}, 8, 0, F1));
        HotSpot band = Button(s, 18, 13, 20, {18, 13, " [Band] "}, 8, 0, " ");
        band.wheelUpKey = band.wheelDownKey = " ";
        // Only sets a flag and returns at once, where the edit box's wheel waits for the mouse to
        // come to rest.
        band.beforeWheelKey = [&s] { s.MouseDrainPending = 1; };
        spots.push_back(band);
        spots.push_back(Button(s, 18, 60, 66, {18, 58, " [ENTER] "}, 8, 0, kEnter));
        spots.push_back(Arrow(s, 18, 68, 71, 68, 8, 0));
        spots.push_back(Arrow(s, 2, 74, 76, 74, 4, 1));
    } else if (word == "LISTEN") {
        HotSpot toggle = Button(s, 25, 51, 53, {25, 51, "F1"}, {25, 51, "F1"}, 14, 0, F1);
        // Replaces the single-label drawing because the normal state has two colours. The
        // highlight repaints only "F1", so the text from column 53 keeps its look.
        toggle.drawNormal = Draw(s, {{{25, 51, "F1"}, {14, 0}}, {{25, 53, "Alle/keuze"}, {7, 0}}});
        // Reads ListAllOrChoice when called, not when the list is built, so a change during the
        // wait counts.
        toggle.condition = [&s] { return s.ListAllOrChoice == 1; };
        spots.push_back(toggle);
        spots.push_back(Arrow(s, 2, 74, 76, 74, 4, 1));
        const std::string spade = std::string(" ") + '\x06' + " ";
        HotSpot colours = Button(s, 1, 64, 67, {1, 64, spade}, 3, 0, "");
        // The key is empty, so the effect lies in this hook. The selector has to be set before the
        // call that cycles the scheme.
        colours.run = [&s] {
            s.ColourSchemeSelector = 1;
            CycleColourSchemeEntry(s);
        };
        spots.push_back(colours);
        spots.push_back(Button(s, 24, 67, 69, {24.05f, 67, kArrow}, 23, 5, kEsc));
        spots.push_back(Button(s, 25, 41, 44, {25, 41, "ESC"}, 14, 0, kEsc));
        HotSpot change = Button(s, 25, 32, 39, {25, 32, "Wijzigen"}, 14, 0, "W");
        change.drawNormal = Draw(s, {{{25, 32, "W"}, {14, 0}}, {{25, 33, "ijzigen"}, {7, 0}}});
        spots.push_back(change);
        HotSpot lines = Area(5, 18, 3, 64, "");
        lines.doubleClick = false;
        lines.onPointer = [&s](const common::KeyClickMouse& m) { return ListLines(s, m); };
        spots.push_back(lines);
        spots.push_back(Area(3, 0, 1, kAnyColumnLast, PgUp));
        spots.push_back(Area(19, 0, 1, kAnyColumnLast, PgDn));
    } else if (word == "SETMENU") {
        spots.push_back(Arrow(s, 2, 74, 76, 74, 4, 1));
        const std::string sun = std::string(" ") + '\x0F' + " ";
        HotSpot manual = Button(s, 1, 60, 62, {1, 60, sun}, 3, 0, kTab);
        // Repaints the label in its normal colours before Tab is given, so the highlight does not
        // stay behind.
        manual.beforeKey = Draw(s, {{{1, 60, sun}, {3, 0}}});
        spots.push_back(manual);
        spots.push_back(Arrow(s, 20, 67, 69, 67, 8, 0));
        HotSpot items = Area(10, 18, 22, 67, "");
        items.doubleClick = false;
        items.onPointer = [&s](const common::KeyClickMouse& m) -> std::optional<std::string> {
            // Hovering stores a number from 0, a click one from 1: on row 12 the item is 2 while
            // the pointer rests there and becomes 3 when a click returns Enter.
            s.ChoiceMenuItem = static_cast<int16_t>(m.row - 10);
            if (m.left) {
                int clicked = 0;
                common::MouseClicked(s.ctx, clicked);
                if (clicked) {
                    ++s.ChoiceMenuItem;
                    return kEnter;
                }
            }
            return std::string();
        };
        spots.push_back(items);
    } else if (word == "INFOLIJN") {
        spots.push_back(Arrow(s, 2, 74, 76, 74, 4, 1));
        spots.push_back(Arrow(s, 24, 64, 66, 64, 9, 1));
        spots.push_back(Button(s, 24, 72, 75, {24, 72, " > "}, 9, 1, kEnter));
        spots.push_back(Button(s, 25, 22, 34, {25, 22, "Elke toets"}, 14, 0, kEnter));
    } else if (word == "DUB1") {
        spots.push_back(Button(s, 18, 39, 42, {18, 39, "[J]a"}, 15, 1, "J"));
        spots.push_back(Arrow(s, 19, 43, 46, 43, 8, 42));
    } else if (word == "DUB2") {
        spots.push_back(Button(s, 16, 43, 46, {16, 43, "[J]a"}, 15, 42, "J"));
        spots.push_back(Button(s, 16, 48, 51, {16, 48, "[N]ee"}, 15, 42, kEsc));
    } else if (word == "NAW" || word == "ONJ") {
        // Any press anywhere, or the wheel, is ESC once the mouse has come to rest.
        HotSpot any = Area(1, 1000, 1, kAnyColumnLast, kEsc);
        any.press = true;
        any.wheelUpKey = any.wheelDownKey = kEsc;
        any.beforeWheelKey = [&s] { common::WaitMouseIdle(s.ctx); };
        spots.push_back(any);
    } else if (word == "INF" || word == "INF1") {
        // Only INF has the Zones button. Its lit text starts one column further right and lacks
        // the outer blanks, so the highlight covers just the brackets and the word.
        if (word == "INF")
            spots.push_back(Button(s, 20, 54, 62, {20, 56, "[Zones]"}, {20, 55, " [Zones] "}, 8, 0, "Z"));
        spots.push_back(Button(s, 20, 11, 18, {20, 12, "[Afdruk]"}, {20, 11, " [Afdruk] "}, 8, 0, "A"));
        spots.push_back(Arrow(s, 20, 64, 66, 64, 8, 0));
    } else if (word == "BKEUS") {
        const std::string keys[] = {F1, "W", kEsc};
        const int normalFg[] = {7, 7, 12};
        for (int i = 0; i < 3; ++i) {
            // The line's text is copied here, so later changes to EditChoiceLines do not show
            // until the list is built again. Index i + 1 skips element 0: i = 2 gives row 13,
            // EditChoiceLines[3] and ESC.
            const Label line{static_cast<float>(11 + i), 0, s.EditChoiceLines[static_cast<size_t>(i + 1)],
                             FontMonoSmall, true};
            spots.push_back(Button(s, 11 + i, 26, 54, line, line, normalFg[i], 0, keys[i], 4, 7));
        }
        spots.push_back(Button(s, 15, 57, 59, {15, 57, kArrow}, 8, 0, kEnter));
        // Has to stay last, since it encloses the buttons above: a click on row 12, column 30 must
        // reach "W" before this area turns it into Enter.
        spots.push_back(Area(6, 19, 11, 70, kEnter));
    }
    return spots;
}

}  // namespace qsoentry
