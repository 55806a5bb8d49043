#include "multipliers/panels.h"

#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/message_panel.h"
#include "common/society_age.h"
#include "platform/fileops.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace multipliers {

namespace {

void DrawLogo(MultiplierState& s, const char* file, double x1, double y1, double x2, double y2) {
    if (!platform::FileExists(file)) return;
    int32_t w = 0, h = 0;
    common::GetCellMetrics(s.ctx, w, h);
    platform::DrawPng(file, platform::RoundHalfEven(x1 * w), platform::RoundHalfEven(y1 * h),
                      platform::RoundHalfEven(x2 * w), platform::RoundHalfEven(y2 * h));
}

}  // namespace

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
    common::DrawMessagePanelWith(s.ctx, common::panels::Multiplier);
    std::string title = s.contest.ContestTitle;
    while (!title.empty() && title.back() == ' ') title.pop_back();
    platform::SetColour(14, 5);
    common::PrintCentred(s.ctx, 9, " " + title + " ");
    ShowStationBanner(s);
    platform::SetColour(15, 0);
}

void ShowTitleAndLogosMultiplier(MultiplierState& s) {
    platform::SetColour(15, 5);
    PrintCentredInFont(s, s.ctx.TitleFont, 5, "Multipliers opnieuw");
    DrawLogo(s, "Ormixlogo.png", 8, 3, 14, 10);
    DrawLogo(s, "Ormixkl.png", 66, 6.6, 76, 9.6);
    common::ShowSocietyAge(s.ctx, 11, 69);
}

void DrainKeyboardMultiplier(MultiplierState& s) {
    platform::DiscardKeys();
    s.key.clear();
    s.ctx.LastClockSecond = 0;
}

}  // namespace multipliers
