/*
 * Draws a farewell panel over the main menu header, pauses and ends the program. The boxes go from
 * the outside in, because each later one covers part of the earlier.
 */
#include "mainmenu/exit_screen.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "mainmenu/handover.h"
#include "mainmenu/header.h"
#include "platform/input.h"
#include "platform/process.h"
#include "platform/screen.h"

namespace mainmenu {

void ExitScreen(MainMenuState& s) {
    common::ScreenContext& ctx = s.ctx;
    DrawMainMenuHeader(s);
    // Has to come before EndAtOnce, since control never returns from there to save anything.
    SaveWindowPositionMainMenu(s);
    platform::SetColour(5, 5);
    common::DrawBoxHaloFramed(ctx, 8, 2, 22, 64);
    common::DrawBox(ctx, 8, 2, 22, 64);
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 11, 17, 19, 64);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 11, 17, 19, 64);
    platform::SetColour(8, 0);
    platform::Locate(13, 19);
    // 44 characters from column 19 end at column 62, inside the box that spans 17 to 64.
    platform::PrintLine(std::string(44, '\xC4'));
    platform::SetColour(14, 0);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 11.8f, "Programma afsluiten");
    // Each special font is followed by a return to the main font, so the next text starts from a
    // known one.
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(12, 0);
    common::PrintCentred(ctx, 15, "  Bedankt voor het gebruik   ");
    platform::SelectFont(ctx.LabelFont);
    platform::SetColour(15, 0);
    common::PrintCentredPixel(ctx, 17, " .. Tot de volgende keer ..! ");
    platform::SelectFont(ctx.MainFont);
    platform::PauseForKey(3);
    platform::EndAtOnce();
}

}  // namespace mainmenu
