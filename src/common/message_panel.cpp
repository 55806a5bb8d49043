/*
 * Paints a message panel from a layout: the halo or surround, the box, an optional rule, then a
 * grey square with a red mark, each step over what came before. One routine does the painting for
 * every layout, so the programs' panels differ only in their table entries. The usual entry point
 * takes the profile's layout if it has one, the delete panel a fixed one.
 */
#include "common/message_panel.h"

#include <string>

#include "common/boxes.h"
#include "platform/screen.h"

namespace common {

namespace panels {
//                               measured halo    panel        rule         square        mark         after
const MessagePanelLayout Processing{true, 8, 8, 9, 17, 20, 64, 11, 19, 41, 13, 22, 17, 26, 24, 14,
                                    PanelMark::RedBlanks, 4, 7};
const MessagePanelLayout TextLog{false, 8, 8, 9, 17, 20, 64, 11, 19, 41, 13, 22, 17, 26, 24, 14,
                                 PanelMark::RedBlanks, 4, 7};
const MessagePanelLayout Cabrillo{false, 8, 8, 8, 17, 21, 64, 10, 19, 41, 13, 22, 17, 26, 24, 14,
                                  PanelMark::RedBlanks, 4, 7};
const MessagePanelLayout Adif{false, 8, 8, 8, 17, 20, 64, 10, 19, 41, 13, 22, 17, 26, 24, 14,
                              PanelMark::RedBlanks, 4, 7};
const MessagePanelLayout MainMenu{false, 8, 8, 12, 14, 22, 67, 14, 16, 50, 16, 18, 20, 24, 21, 17,
                                  PanelMark::RedBlocks, 14, 0};
const MessagePanelLayout DupeCheck{false, 0, 8, 14, 17, 22, 64, 16, 19, 43, 17, 20, 21, 24, 22, 18,
                                   PanelMark::RedBlanks, 15, 0};
// The three zeros make the rule length 0, so no rule is drawn.
const MessagePanelLayout DupeCheckConfirm{false, 0, 8, 17, 17, 22, 64, 0, 0, 0, 17, 20, 21, 24, 22, 18,
                                          PanelMark::RedBlocks, 15, 0};
const MessagePanelLayout Multiplier{false, 8, 8, 12, 8, 22, 73, 0, 0, 0, 15, 18, 19, 24, 21, 16,
                                    PanelMark::RedBlanks, 15, 0};
// The surround lies one row and two columns outside the panel: rows 10 to 24 around 11 to 23,
// columns 10 to 71 around 12 to 69.
const MessagePanelLayout IndexDelete{false, 5, 5, 11, 12, 23, 69, 13, 14, 54, 16, 18, 20, 24, 21, 17,
                                     PanelMark::RedBlocks, 15, 0, true, 10, 10, 24, 71, 8};
const MessagePanelLayout Entry{false, 8, 8, 3, 12, 23, 69, 5, 14, 54, 10, 18, 14, 24, 21, 11,
                               PanelMark::RedBlocks, 4, 7, false, 0, 0, 0, 0, 8, true};
}  // namespace panels

void DrawMessagePanelWith(ScreenContext& ctx, const MessagePanelLayout& p) {
    const float top = static_cast<float>(p.top), left = static_cast<float>(p.left);
    const float bottom = static_cast<float>(p.bottom), right = static_cast<float>(p.right);
    platform::SetColour(p.haloFg, p.haloBg);
    // The tests go by rank: noHalo beats cellSurround, which beats measuredHalo; with none of them
    // set the framed halo is drawn.
    if (p.noHalo) {
        // the panel alone
    } else if (p.cellSurround) {
        DrawBoxSingleLine(ctx, p.surroundTop, p.surroundLeft, p.surroundBottom, p.surroundRight);
    } else if (p.measuredHalo) {
        DrawBoxHalo(ctx, top, left, bottom, right);
    } else {
        DrawBoxHaloFramed(ctx, top, left, bottom, right);
    }
    platform::SetColour(p.panelFg, 0);
    DrawBox(ctx, top, left, bottom, right);

    if (p.ruleLength > 0) {
        platform::SetColour(8);
        platform::Locate(p.ruleRow, p.ruleColumn);
        // In MainMenu 50 characters from column 16 end at 65, two columns inside the panel's 14 to
        // 67.
        platform::PrintLine(std::string(static_cast<std::size_t>(p.ruleLength), '\xC4'));
    }
    if (p.mark == PanelMark::None) {
        platform::SetColour(p.afterFg, p.afterBg);
        return;
    }

    platform::SetColour(7, 7);
    DrawBox(ctx, static_cast<float>(p.squareTop), static_cast<float>(p.squareLeft),
            static_cast<float>(p.squareBottom), static_cast<float>(p.squareRight));

    // The mark fills three rows from markRow, which each layout sets one below squareTop: in
    // MainMenu rows 17 to 19 of a square from 16 to 20.
    auto mark = [&](int row, const char* text) {
        platform::Locate(row, p.markColumn);
        platform::PrintLine(text);
    };
    if (p.mark == PanelMark::RedBlanks) {
        platform::SetColour(7, 4);
        mark(p.markRow, " ");
        mark(p.markRow + 1, " ");
        platform::SetColour(4, 7);
        // The lower half block leaves the top of its cell grey, which parts the dot from the
        // stroke above.
        mark(p.markRow + 2, "\xDC");
    } else {
        platform::SetColour(4);
        mark(p.markRow, "\xDB");
        mark(p.markRow + 1, "\xDB");
        mark(p.markRow + 2, "\xDC");
    }
    platform::SetColour(p.afterFg, p.afterBg);
}

void DrawMessagePanelDelete(ScreenContext& ctx) { DrawMessagePanelWith(ctx, panels::IndexDelete); }

void DrawMessagePanel(ScreenContext& ctx) {
    // Profile itself must be set; only its panel may be empty.
    DrawMessagePanelWith(ctx, ctx.Profile->panel ? *ctx.Profile->panel : panels::Processing);
}

}  // namespace common
