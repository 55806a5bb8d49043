// A small program built only from the shared screen routines, for the end-to-end test: a main
// menu-like screen with a clickable colour switch, run headless with a script.
#include <string>
#include <vector>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/clock_bar.h"
#include "common/colour_preset.h"
#include "common/dutch_date.h"
#include "common/flag.h"
#include "common/frames.h"
#include "common/help_line.h"
#include "common/message_panel.h"
#include "common/mouse_state.h"
#include "common/mouse_waits.h"
#include "common/society_age.h"
#include "platform/clock.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/runtime.h"
#include "platform/screen.h"

using namespace common;

namespace {

// Draws one menu screen and then polls clock, keys and mouse until Escape comes. Run first fills
// the ScreenContext with fonts, cell size and colours; DrawScreen and the polling loop read them
// from there, so that set-up has to come first. The key and the double click both change colour
// through CycleColourScheme.
void DrawScreen(ScreenContext& ctx) {
    DrawStandardFrames(ctx);
    std::string date = platform::DateText();
    float day = 0;
    FormatDutchDateWeek(ctx, date, day);
    platform::SetColour(14, 0);
    PrintAtCell(ctx, 1, 2, date);
    platform::SetColour(8, 8);
    DrawBoxHaloFramed(ctx, 6, 20, 10, 60);
    platform::SetColour(15, 0);
    DrawBox(ctx, 6, 20, 10, 60);
    PrintCentred(ctx, 8, "Dubbelklik op [K]leur");
    platform::SelectFont(ctx.FlagFont);
    DrawFlagBlock(ctx, 7, 74);
    platform::SelectFont(ctx.MainFont);
    ShowSocietyAge(ctx, 22.3f, 66);
    ShowHelpLine(ctx, "[K]leur [V]raag [ESC]Terug");
}

void Run() {
    ScreenContext ctx(Program::QUAMBEG);
    ctx.MainFont = platform::BuiltinFont(16);
    ctx.SmallFont = platform::BuiltinFont(10);
    ctx.ClockSecondsFont = platform::BuiltinFont(11);
    ctx.FlagFont = ctx.MainFont;
    platform::SelectFont(ctx.MainFont);
    // Measures the font selected just above, and InitScreen needs the result, so these three calls
    // keep their order.
    GetCellMetrics(ctx, ctx.CellW, ctx.CellH);
    platform::InitScreen(ctx.CellW, ctx.CellH);
    ApplyColourSchemeFile(ctx, colour_files::MainMenu);
    DrawScreen(ctx);

    // The colour switch's label on the help line: "K" of "[K]leur".
    const int kColumn = HelpLineStartColumn("[K]leur [V]raag [ESC]Terug");
    for (;;) {
        ShowTopBarClock(ctx);
        std::string key = platform::InKey();
        if (key == "\x1b") return;
        if (key == "v" || key == "V") {
            DrawMessagePanel(ctx);
            PrintCentred(ctx, 13, "Contest openen?");
        }
        if (key == "k" || key == "K") CycleColourScheme(ctx);
        // The visible text "Kleur Vraag ESCTerug" is 20 long and starts at 41 - 10 = 31, so
        // columns 31 to 35 cover the label "Kleur".
        if (ReadMouseState(ctx) && ctx.MouseButton1 != 0 && ctx.MouseRow == 25 &&
            ctx.MouseColumn >= kColumn && ctx.MouseColumn <= kColumn + 4) {
            int clicked = 0;
            // Waits for a second press; after a single click clicked stays 0 and the colour is
            // left alone.
            MouseClicked(ctx, clicked);
            if (clicked) {
                CycleColourScheme(ctx);
                platform::SetColour(15, 5);
                PrintCentred(ctx, 20, "Kleur " + std::to_string(static_cast<int>(ctx.ColourPreset)));
            }
            // Without this a button still held would be taken for a new first press in a later
            // round.
            WaitButton1ReleaseIfDown(ctx);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, [](const std::vector<std::string>&) { Run(); });
}
