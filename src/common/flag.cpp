/*
 * Draws three stacked colour bars as runs of blanks, so that only the background colours show.
 * Grid positions are first turned into pixels with the context's cell size and then divided by the
 * current font's cell size, since Locate counts in cells of the font in use. The small-font
 * variant skips that conversion and places its bars at fractional rows through PrintAtCell.
 */
#include "common/flag.h"

#include <string>

#include "common/cell_text.h"
#include "platform/font.h"
#include "platform/screen.h"

namespace common {

namespace {

// Red, white and blue bars of `width` blanks from (row, column) of the current font.
void Bars(int row, int column, int width) {
    const std::string blanks(static_cast<std::size_t>(width), ' ');
    const int colours[3][2] = {{7, 4}, {5, 7}, {3, 9}};
    for (int i = 0; i < 3; ++i) {
        platform::SetColour(colours[i][0], colours[i][1]);
        platform::Locate(row + i, column);
        platform::PrintLine(blanks);
    }
}

// A cell size of zero or less gives 0 instead of a division by zero.
int Divide(double pixels, int32_t cell) { return cell > 0 ? RoundEven(pixels / cell) : 0; }

}  // namespace

CellPosition FlagBarsCell(const ScreenContext& ctx, float row, float column, int32_t w, int32_t h) {
    // Column 1 is pixel 0. With CellW 8 and w 10, column 74 lies at 584 pixels, which is 58.4
    // cells and so cell 58.
    const int px = RoundEven(static_cast<float>(ctx.CellW) * (column - 1.0f));
    const int py = RoundEven(static_cast<float>(ctx.CellH) * (row - 1.0f));
    return {Divide(py, h), Divide(px, w)};
}

int FlagBlockColumn(const ScreenContext& ctx, int16_t column, int32_t w) {
    return Divide(ctx.CellW * (column - 1), w);
}

void DrawFlagBars(ScreenContext& ctx, float row, float column) {
    int32_t w = 0, h = 0;
    GetCellMetrics(ctx, w, h);
    const CellPosition at = FlagBarsCell(ctx, row, column, w, h);
    Bars(at.row, at.column, 8);
}

void ShowSocietyAgeBadge(ScreenContext& ctx, float row, float column) {
    DrawFlagBars(ctx, row, column);
}

void DrawFlagBlock(ScreenContext& ctx, int16_t row, int16_t column) {
    int32_t w = 0, h = 0;
    GetCellMetrics(ctx, w, h);
    Bars(row, FlagBlockColumn(ctx, column, w), ctx.Profile->flagBlockWidth);
}

void DrawFlagBarsSmallFont(ScreenContext& ctx, float row, float column) {
    const std::string bar(7, ' ');
    const int colours[3][2] = {{5, 4}, {5, 7}, {9, 9}};
    platform::SelectFont(ctx.LabelFont);
    for (int i = 0; i < 3; ++i) {
        platform::SetColour(colours[i][0], colours[i][1]);
        // Summed in double, so 4.5 + 1.6 is the same row as a written 6.1.
        PrintAtCell(ctx, static_cast<float>(static_cast<double>(row) + 0.8 * i), column, bar);
    }
    // MainFont is selected whatever font was in use on entry.
    platform::SelectFont(ctx.MainFont);
}

}  // namespace common
