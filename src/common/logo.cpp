/*
 * Turns a rectangle in grid cells into pixel corners and stretches a PNG over it.
 */
#include "common/logo.h"

#include "platform/fileops.h"
#include "platform/image.h"
#include "platform/screen.h"

namespace common {

void DrawLogo(const ScreenContext& ctx, const char* file, double left, double top, double width,
              double height) {
    if (!platform::FileExists(file)) return;
    int x1 = platform::RoundHalfEven(left * ctx.CellW);
    int y1 = platform::RoundHalfEven(top * ctx.CellH);
    // With left 2, width 3 and CellW 8 the logo spans 16 to 39; a neighbour at cell 5 starts at
    // 40.
    int x2 = platform::RoundHalfEven((left + width) * ctx.CellW) - 1;
    int y2 = platform::RoundHalfEven((top + height) * ctx.CellH) - 1;
    platform::DrawPng(file, x1, y1, x2, y2);
}

}  // namespace common
