/*
 * Paints full-screen backgrounds from filled boxes, each laid over part of the one before, so the
 * order of drawing decides what stays in view.
 */
#include "common/frames.h"

#include "common/boxes.h"
#include "platform/screen.h"

namespace common {

void DrawStandardFrames(ScreenContext& ctx) {
    platform::SetColour(1, 1);
    DrawBoxEntry(ctx, 2, 1, 24, 80);
    platform::SetColour(5, 5);
    DrawBoxEntry(ctx, 3, static_cast<float>(ctx.Profile->framesBodyLeft), 23,
                 static_cast<float>(ctx.Profile->framesBodyRight));
}

void DrawBackgroundPanels(ScreenContext& ctx) {
    // Rows 10 to 12 are painted twice, as are 17 and 18; the later box wins.
    platform::SetColour(4, 4);
    DrawBox(ctx, 2, 1, 12, 80);
    platform::SetColour(7, 7);
    DrawBox(ctx, 10, 1, 18, 80);
    platform::SetColour(1, 1);
    DrawBox(ctx, 17, 1, 24, 80);
}

void DrawFlagBackground(ScreenContext& ctx, int fg, int bg) {
    platform::SetColour(fg, bg);
    DrawBackgroundPanels(ctx);
}

}  // namespace common
