/*
 * Waits for a key while a table of screen areas answers to the mouse. WaitKeyOrAreas hangs one
 * handler on the common key wait; at a mouse event it goes through the table, redraws the labels
 * and collects the key of an area under the pointer. The handler uses the table and the state by
 * reference, so both must live until the wait returns.
 */
#include "processing/area_wait.h"

#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/mouse_waits.h"
#include "platform/font.h"
#include "platform/screen.h"
#include "processing/waits.h"

namespace processing {
namespace {

// The area must have a label; the caller tests that. A negative background sets the text colour
// alone, and a labelRow of 0 means the label's own cell row.
void DrawLabel(ProcessingState& s, const AreaSpot& a, bool highlighted) {
    const common::CellLabel& l = *a.label;
    if (highlighted)
        platform::SetColour(14, 4);
    else if (l.bg >= 0)
        platform::SetColour(l.fg, l.bg);
    else
        platform::SetColour(l.fg);
    if (a.labelFont) {
        platform::SelectFont(a.labelFont);
        common::PrintAtCell(s.ctx, a.labelRow ? a.labelRow : static_cast<float>(l.row),
                            static_cast<float>(l.column), l.text);
        platform::SelectFont(s.ctx.MainFont);
        return;
    }
    platform::Locate(l.row, l.column);
    platform::Print(l.text);
}

}  // namespace

AreaSpot BackArrowArea(int row, int column, int fg, int bg) {
    AreaSpot a;
    a.row = row;
    a.columnFirst = column;
    // The label is three cells wide: from column 74 it runs to 76.
    a.columnLast = column + 2;
    a.label = common::CellLabel{row, column, std::string(" ") + '\x11' + " ", fg, bg};
    a.doubleClick = std::string(1, '\x1B');
    return a;
}

std::string WaitKeyOrAreas(ProcessingState& s, const std::vector<AreaSpot>& areas, bool heart) {
    common::KeyClickVariant v = ProcessingKeyClickVariant(s.ctx, "");
    v.doubleClickElsewhereEsc = false;
    // Drops the spots the variant came with; only the colour switch may be added again.
    v.spots.clear();
    if (heart) v.spots.push_back(ColourSwitchHotspot(s.ctx));
    v.hotspots = [&s, &areas](const common::KeyClickMouse& m) -> std::optional<std::string> {
        std::string key;
        bool clickTested = false, clicked = false;
        bool drained = false;
        // No early exit: the labels after a match must still be redrawn, and a later match must be
        // able to replace the key.
        for (const AreaSpot& a : areas) {
            const bool on = a.Contains(m.row, m.column);
            if (a.label) DrawLabel(s, a, on);
            if (!on) continue;
            if (m.wheel != 0) {
                const std::string& k = m.wheel > 0 ? a.wheelDown : a.wheelUp;
                if (k.empty()) continue;
                if (!drained) common::DrainMouseFast(s.ctx);
                drained = true;
                key = k;
                continue;
            }
            if (m.left && !a.leftHeld.empty()) {
                common::WaitMouseIdle(s.ctx);
                key = a.leftHeld;
                continue;
            }
            if (m.right && !a.rightHeld.empty()) {
                WaitButton2Release(s.ctx);
                key = a.rightHeld;
                continue;
            }
            if (m.left && !a.doubleClick.empty()) {
                // Asked once per event and remembered, so overlapping areas share one answer.
                if (!clickTested) {
                    int c = 0;
                    common::MouseClicked(s.ctx, c);
                    clicked = c != 0;
                    clickTested = true;
                }
                if (clicked) key = a.doubleClick;
            }
        }
        if (key.empty()) return std::nullopt;
        return key;
    };
    return common::WaitKeyOrClick(s.ctx, v).key;
}

}  // namespace processing
