// Framed boxes with a blanked inside, the blank halo that makes a dialog stand out, and the
// body fill of rows 2 to 24.
#pragma once

#include <string>
#include <vector>

#include "common/screen_context.h"

namespace common {

// Single-line frame (code page 437 218 196 191 179 192 217) from (top, left) to (bottom, right),
// inside blanked, in the current colours, through the cursor. DrawBoxEntry is the same figure.
void DrawBox(ScreenContext& ctx, float top, float left, float bottom, float right);
void DrawBoxEntry(ScreenContext& ctx, float top, float left, float bottom, float right);
// The double-line figure (201 205 187 186 200 188).
void DrawBoxEntryDouble(ScreenContext& ctx, float top, float left, float bottom, float right);

// Blanks as pixel text on a band 0.05 row above and below and 0.1 column left and right of the
// box, in the current font, colours and print mode.
// DrawBoxHalo lays the band out in the cells of the current font (measured);
// DrawBoxHaloExact likewise, its sides ending at the unrounded bottom edge;
// DrawBoxHaloFramed in the grid cells CellW, CellH as they stand.
void DrawBoxHalo(ScreenContext& ctx, float top, float left, float bottom, float right);
void DrawBoxHaloExact(ScreenContext& ctx, float top, float left, float bottom, float right);
void DrawBoxHaloFramed(ScreenContext& ctx, float top, float left, float bottom, float right);

// One pixel-text print of a halo: blanks at (x, y) before rounding to whole pixels.
struct PixelText {
    double x = 0, y = 0;
    std::string text;
};
// The prints of a halo laid out in cells of w by h pixels (exact: sides end at the unrounded
// bottom edge).
std::vector<PixelText> HaloPrints(float top, float left, float bottom, float right, float w,
                                  float h, bool exact);

// Colours foreground on background, then rows 2 to 24 blanked completely; the colours stay.
void FillRow(ScreenContext& ctx, float background, float foreground);

// The list editors' boxes on the plain text screen: the single-line frame (their panels and
// lists) and the double-line one, in the current colours; the cursor ends after the last corner.
void DrawBoxSingleLine(ScreenContext& ctx, int top, int left, int bottom, int right);
void DrawBoxDoubleLine(ScreenContext& ctx, int top, int left, int bottom, int right);
// Rows 2 to 24 as one area of the body colour (a box in 5 on 5); leaves colours 5 on 5.
void PaintBodyArea(ScreenContext& ctx);
// The mark on the bottom frame of a list editor's list of `rows` rows showing entries first ..
// last of count: 18 (more both ways), 24 (at the end), 25 (at the start), 196 (everything shows
// on a page that is not full); the rules in this order, a later one winning.
unsigned char ListScrollMark(int first, int last, int count, int rows);

}  // namespace common
