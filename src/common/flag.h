// Three short bars in red, white and blue (background colours 4, 7 and 9).
#pragma once

#include <cstdint>

#include "common/screen_context.h"

namespace common {

// Where the bars start, in cells of a font whose "W" is w and whose height is h pixels.
struct CellPosition {
    int row = 0, column = 0;
};
CellPosition FlagBarsCell(const ScreenContext& ctx, float row, float column, int32_t w, int32_t h);
int FlagBlockColumn(const ScreenContext& ctx, int16_t column, int32_t w);

// Grid position converted to the current font's cells (row and column both, rounded, no 1
// added); 8 blanks per bar with a line end; leaves colours 3 on 9.
void DrawFlagBars(ScreenContext& ctx, float row, float column);
// The same bars under the log processing program's name.
void ShowSocietyAgeBadge(ScreenContext& ctx, float row, float column);

// Only the column is converted; the row is used as it stands. The program's bar width
// (7 in the soapbox editor, else 8). Leaves colours 3 on 9.
void DrawFlagBlock(ScreenContext& ctx, int16_t row, int16_t column);

// The logo panels' bars (export program, updater): seven blanks each as pixel text in the small
// font (LabelFont), from (row, column) of the grid and 0.8 row apart, in 5 on 4, 5 on 7 and
// 9 on 9; MainFont is selected afterwards and the colours stay 9 on 9.
void DrawFlagBarsSmallFont(ScreenContext& ctx, float row, float column);

}  // namespace common
