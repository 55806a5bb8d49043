// Text on the 80 by 25 grid: pixel text at (fractional) grid positions, centred pixel text and
// text centred through the cursor.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/screen_context.h"

namespace common {

// Width of "W" and height of the font that is current now.
void GetCellMetrics(ScreenContext& ctx, int32_t& width, int32_t& height);

// Pixel position of a grid position, as PrintAtCell works it out (before rounding).
struct PixelPoint {
    double x = 0, y = 0;
};
PixelPoint CellPixel(const ScreenContext& ctx, float row, float column);
// x of PrintCentredPixel for a text of n characters in a font whose "W" is w pixels wide.
double CentredPixelX(const ScreenContext& ctx, int32_t w, std::size_t n);

// Pixel text at a grid position (row 1, column 1 = pixel 0, 0); current font, colours and mode.
void PrintAtCell(ScreenContext& ctx, float row, float column, std::string_view text);
// Pixel text centred on the grid's width in the current font.
void PrintCentredPixel(ScreenContext& ctx, float row, std::string_view text);

// Start column of PrintCentred for a text of n characters under the program's rule.
int CentredColumn(const ScreenContext& ctx, std::size_t n);
// Text through the cursor, centred on column 41, without a line end.
void PrintCentred(ScreenContext& ctx, float row, std::string_view text);

// Round to the nearest whole number, a half to the even neighbour (the suite's rounding).
int RoundEven(double value);

}  // namespace common
