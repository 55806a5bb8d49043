/*
 * Lets the user pick a multiplier from a scrolling window, keeping the window arithmetic apart
 * from the drawing. ChooseQsoMultiplier saves the page, paints the box, and then repeats draw,
 * wait and ChooserKey until the outcome is something other than Stay. ChooserWindow counts entries
 * from 1, so the vector index is the entry less one. After a move SettleChooser must run, because
 * it derives the bottom that drawing and the next key rely on. The chosen number is returned, not
 * stored in the QSO here.
 */
#include "processing/multiplier_chooser.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/mouse_waits.h"
#include "common/record_text.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "processing/lookups.h"
#include "processing/waits.h"

namespace processing {
namespace {

const std::string kEnter(1, '\r');
const std::string kEsc(1, '\x1B');

// Gives the position, from 1, of the first match in list order; 0 stands for no match, which is
// why callers test e > 0.
int FirstWithInitial(const std::vector<common::MultiplierEntry>& list, char initial) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].name.empty() && list[i].name[0] == initial) return static_cast<int>(i + 1);
    return 0;
}

bool Ext(const std::string& key, int code) { return key.size() == 2 && key[0] == '\0' && key[1] == code; }

// The scroll rule after the bar left the window (bottomBefore: the window's end before the key).
void Scroll(ChooserWindow& w, int count) {
    // In a list of 30, Down from entry 10 with window 1 to 10 gives cursor 11 and top 2; 11 is not
    // below the old bottom, so the last test leaves top alone. Up from entry 5 with window 5 to 14
    // gives cursor 4, which takes top to 4. SettleChooser works out the new bottom afterwards.
    const int bottomBefore = w.bottom;
    if (w.cursor > w.bottom) {
        ++w.top;
        if (w.cursor > count - 1) {
            --w.top;
            w.cursor = count - 1;
        }
    }
    if (w.cursor < bottomBefore) --w.top;
}

}  // namespace

ChooserWindow ChooserStart(const std::vector<common::MultiplierEntry>& list, const std::string& call) {
    ChooserWindow w;
    if (!call.empty()) {
        const int e = FirstWithInitial(list, call[0]);
        if (e > 0) {
            // Entry 40 gives top 35, so the bar has five rows above it. Entry 3 gives -2, which
            // SettleChooser raises to 1 while the bar stays on 3.
            w.top = e - 5;
            w.cursor = e;
        }
    }
    SettleChooser(w, static_cast<int>(list.size()));
    return w;
}

void SettleChooser(ChooserWindow& w, int count) {
    // The top is clamped before the bottom is taken from it. A list of 4 entries gives bottom 4;
    // an empty list gives bottom 0 under top 1, so the drawing loop prints nothing.
    if (w.top < 1) w.top = 1;
    if (w.cursor < 1) w.cursor = 1;
    w.bottom = std::min(w.top + 9, count);
}

ChooserOutcome ChooserKey(ChooserWindow& w, const std::vector<common::MultiplierEntry>& list, const std::string& key) {
    const int count = static_cast<int>(list.size());
    ChooserOutcome outcome = ChooserOutcome::Stay;
    if (Ext(key, platform::key::Down)) {
        if (++w.cursor > w.bottom) Scroll(w, count);
    } else if (Ext(key, platform::key::Up)) {
        if (--w.cursor < w.top) Scroll(w, count);
    } else if (Ext(key, platform::key::F7)) {
        return ChooserOutcome::Remove;
    } else if (key == kEnter) {
        // The range test guards the vector access: with an empty list the cursor is still 1, and
        // ENTER then leaves.
        const bool shown = w.cursor >= 1 && w.cursor <= count;
        return shown && list[static_cast<size_t>(w.cursor - 1)].number != 0 ? ChooserOutcome::Choose
                                                                            : ChooserOutcome::Leave;
    } else if (key == kEsc) {
        return ChooserOutcome::Leave;
    } else if (key.size() == 1 && key[0] > '0' && key[0] < '[') {
        const int e = FirstWithInitial(list, key[0]);
        if (e > 0) {
            w.top = e - 5;
            w.cursor = e;
        }
    } else if (Ext(key, platform::key::F1)) {
        // The next window, the bar on its first row; after the last one the first again.
        const int next = w.top <= w.bottom ? w.bottom + 1 : w.top;
        // With 30 entries the windows start at 1, 11 and 21; the next start, 31, lies beyond 28
        // and goes back to 1.
        w.top = next > count - 2 ? 1 : next;
        w.cursor = w.top;
    }
    SettleChooser(w, count);
    return outcome;
}

namespace {

void DrawChooserRows(ProcessingState& s, const ChooserWindow& w) {
    common::ScreenContext& ctx = s.ctx;
    platform::SelectFont(ctx.ListFont);
    for (int i = w.top; i <= w.bottom; ++i) {
        const std::string& entryName = s.multipliers[static_cast<size_t>(i - 1)].name;
        // Four blanks in front and the last four characters kept right-align the name: "PA"
        // becomes "  PA".
        std::string name = "    " + entryName;
        name = name.substr(name.size() - 4);
        if (i == w.cursor) {
            platform::SetColour(14, 0);
            // Wipes the previous country first, since a shorter centred name would not cover a
            // longer one.
            common::PrintCentredPixel(ctx, 18.6f, std::string(36, ' '));
            // The entry's own name: the right-aligned display text begins with blanks, which
            // finds no country.
            LookupCountry(s, entryName);
            common::PrintCentredPixel(ctx, 18.6f, s.countryInfo[1]);
            platform::SetColour(4, 7);
        } else {
            platform::SetColour(7, 0);
        }
        common::PrintAtCell(ctx, static_cast<float>(i - w.top + 8), 37, " " + name + "  ");
    }
    platform::SelectFont(ctx.MainFont);
}

// The labels and the wheel give key strings ChooserKey already knows, so it needs no mouse code; a
// wheel value above 0 moves the bar down.
std::string WaitChooserKey(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::KeyClickVariant v = ProcessingLoopWait(ctx, common::PassOrder::KeyClockMouse);
    const std::string arrow = std::string(" ") + '\x11' + " ";
    using common::CellLabel;
    v.spots.push_back(ColourSwitchHotspot(ctx));
    v.spots.push_back(common::LabelSpot(2, 74, 76, CellLabel{2, 74, arrow, 14, 4}, {CellLabel{2, 74, arrow, 4, 1}}, kEsc));
    v.spots.push_back(common::LabelSpot(21, 53, 56, CellLabel{21, 53, arrow, 14, 4}, {CellLabel{21, 53, arrow, 8, 0}}, kEsc));
    v.spots.push_back(common::LabelSpot(21, 44, 49, CellLabel{21, 44, "[ENTER]", 14, 4}, {CellLabel{21, 44, "[ENTER]", 8, 0}}, kEnter));
    v.spots.push_back(common::LabelSpot(21, 37, 40, CellLabel{21, 37, "[F7]", 14, 4}, {CellLabel{21, 37, "[F7]", 8, 0}},
                                        platform::ExtKey(platform::key::F7)));
    common::HotSpot list;
    list.row = 5;
    list.rowLast = 18;
    list.columnFirst = 23;
    list.columnLast = 57;
    list.doubleClick = false;
    list.onPointer = [&ctx](const common::KeyClickMouse& m) -> std::optional<std::string> {
        if (m.wheel == 0) return std::nullopt;
        common::DrainMouseFast(ctx);
        return platform::ExtKey(m.wheel > 0 ? platform::key::Down : platform::key::Up);
    };
    v.spots.push_back(list);
    return common::WaitKeyOrClick(ctx, v).key;
}

}  // namespace

std::optional<int16_t> ChooseQsoMultiplier(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SavePage(3);
    const std::string call = common::TrimTrailingBlanks(s.qsoFields[1]);
    common::ShowHelpLine(ctx, "[1-9 A-Z]Bladeren [ENTER]Keuze [F7]Multi bij QSO verwijderen [ESC]Terug");
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 4, 20, 21, 61);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 4, 20, 21, 61);
    platform::SetColour(8, 0);
    platform::Locate(6, 22);
    platform::Print(std::string(38, '\xC4'));
    platform::SetColour(14, 0);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 4.8f, " Multiplier voor " + call + " ");
    s.cursorCall = s.qsoFields[1];
    // The QSO's own country must be printed before the loop, because drawing the bar looks up
    // another country into the same s.countryInfo.
    LookupCountry(s, call);
    platform::SetColour(10, 0);
    platform::SelectFont(ctx.ListFont);
    common::PrintCentredPixel(ctx, 7, s.countryInfo[1]);
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(4, 1);
    platform::Locate(23, 68);
    platform::Print(std::string(10, '\xC4'));

    ChooserWindow w = ChooserStart(s.multipliers, s.qsoFields[1]);
    std::optional<int16_t> result;
    for (;;) {
        DrawChooserRows(s, w);
        const ChooserOutcome outcome = ChooserKey(w, s.multipliers, WaitChooserKey(s));
        if (outcome == ChooserOutcome::Stay) continue;
        // Choose comes only with the cursor inside the list, so this index is valid. An unset
        // result means keep, 0 means remove.
        if (outcome == ChooserOutcome::Choose) result = s.multipliers[static_cast<size_t>(w.cursor - 1)].number;
        if (outcome == ChooserOutcome::Remove) result = 0;
        break;
    }
    platform::RestorePage(3);
    return result;
}

}  // namespace processing
