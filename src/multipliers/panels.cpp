/*
 * Draws the parts that the multiplier program's screens share: message panel, station banner,
 * title with logos, and centred text in a chosen font. It also empties the keyboard before a
 * question.
 */
#include "multipliers/panels.h"

#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/logo.h"
#include "common/message_panel.h"
#include "common/society_age.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace multipliers {

// Ends with MainFont selected, whatever font was in use before, so callers can go on printing in
// cell text.
void PrintCentredInFont(MultiplierState& s, platform::FontHandle font, float row,
                        std::string_view text) {
    platform::SelectFont(font);
    common::PrintCentredPixel(s.ctx, row, text);
    platform::SelectFont(s.ctx.MainFont);
}

void ShowStationBanner(MultiplierState& s) {
    platform::SetColour(23, 0);
    PrintCentredInFont(s, s.ctx.LabelFont, 22, s.stationBanner);
}

void DrawMessagePanelMultiplier(MultiplierState& s) {
    common::DrawMessagePanel(s.ctx);
    // Trailing blanks are cut from a copy, which keeps the title centred with one blank on either
    // side.
    std::string title = s.contest.ContestTitle;
    while (!title.empty() && title.back() == ' ') title.pop_back();
    platform::SetColour(14, 5);
    common::PrintCentred(s.ctx, 9, " " + title + " ");
    ShowStationBanner(s);
    // Set last, because the title and banner change the colours; callers print their message
    // straight after this.
    platform::SetColour(15, 0);
}

void ShowTitleAndLogosMultiplier(MultiplierState& s) {
    platform::SetColour(15, 5);
    PrintCentredInFont(s, s.ctx.TitleFont, 5, "Multipliers opnieuw");
    common::DrawLogo(s.ctx, "Ormixlogo.png", 8, 3, 6, 7);
    common::DrawLogo(s.ctx, "Ormixkl.png", 66, 6.6, 10, 3);
    common::ShowSocietyAge(s.ctx, 11, 69);
}

void DrainKeyboardMultiplier(MultiplierState& s) {
    platform::DiscardKeys();
    s.key.clear();
    s.ctx.LastClockSecond = 0;
}

}  // namespace multipliers
