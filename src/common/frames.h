// The standard full-screen backgrounds.
#pragma once

#include "common/screen_context.h"

namespace common {

// Colour 1 over rows 2 to 24, colour 5 over rows 3 to 23 (the program's body columns);
// leaves colours 5 on 5.
void DrawStandardFrames(ScreenContext& ctx);

// Red rows 2 to 9, white rows 10 to 16, blue rows 17 to 24; leaves colours 1 on 1.
void DrawBackgroundPanels(ScreenContext& ctx);

// The same bands as a whole-screen background: the given colours are set first (the bands set
// their own), and rows 1 and 25 keep what they show. Our screen has no narrowed text window,
// so the whole screen is always the window afterwards. Leaves colours 1 on 1.
void DrawFlagBackground(ScreenContext& ctx, int fg, int bg);

}  // namespace common
