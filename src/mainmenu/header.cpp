/*
 * Paints the shared top part of the menu screens: title, Morse line, banner and logos. The Morse
 * line has its own helper, so it can be redrawn alone with the same steps as in the full header.
 * Fonts are switched for each part, and MainFont is selected again at the end for the caller.
 */
#include "mainmenu/header.h"

#include "common/cell_text.h"
#include "common/logo.h"
#include "common/morse.h"
#include "common/society_age.h"
#include "platform/fileops.h"
#include "platform/screen.h"

namespace mainmenu {
namespace {

void MorseLineSteps(MainMenuState& s) {
    platform::SetColour(8, 1);
    platform::SelectFont(s.ctx.LabelFont);
    common::PrintCentredPixel(s.ctx, 24, common::MorseLine(s.contest.StationCall));
    platform::SelectFont(s.ctx.MainFont);
}

}  // namespace

void ShowCallsignMorseLine(MainMenuState& s) { MorseLineSteps(s); }

void DrawMainMenuHeader(MainMenuState& s) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(14, 5);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 9.5f, "Hoofdmenu");
    platform::SelectFont(ctx.MainFont);

    MorseLineSteps(s);

    platform::SetColour(12, 5);
    platform::SelectFont(ctx.BannerFont);
    common::PrintAtCell(ctx, 5, 26, "QUAM Contest");
    platform::SelectFont(ctx.MainFont);

    common::DrawLogo(ctx, "Ormixlogo.png", 66, 4, 8.2, 10);
    // The society-age line goes with this second logo: without the file, neither is drawn.
    if (platform::FileExists("Ormixkl.png")) {
        common::DrawLogo(ctx, "Ormixkl.png", 65, 17, 14, 4);
        common::ShowSocietyAge(ctx, 22.4f, 70);
    }
    platform::SelectFont(ctx.MainFont);
}

}  // namespace mainmenu
