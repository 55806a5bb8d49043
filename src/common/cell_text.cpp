/*
 * Turns grid positions into pixel or cursor positions and prints there. Positions scale with the
 * grid cell in the context, while centring by pixel also needs the width of the current font, so
 * the font must be selected before the call.
 */
#include "common/cell_text.h"

#include <cmath>

#include "platform/font.h"
#include "platform/screen.h"

namespace common {

int RoundEven(double value) { return platform::RoundHalfEven(value); }

void GetCellMetrics(ScreenContext&, int32_t& width, int32_t& height) {
    width = platform::TextWidth("W");
    height = platform::FontHeight();
}

PixelPoint CellPixel(const ScreenContext& ctx, float row, float column) {
    // Single-precision products, as the positions have always been worked out.
    float x = static_cast<float>(ctx.CellW) * (column - 1.0f);
    float y = static_cast<float>(ctx.CellH) * (row - 1.0f);
    // Rows or columns below the profile's limit go to pixel 1 instead of their computed position.
    float clamp = ctx.Profile->printAtCellClampBelow;
    if (column < clamp) x = 1.0f;
    if (row < clamp) y = 1.0f;
    return {x, y};
}

void PrintAtCell(ScreenContext& ctx, float row, float column, std::string_view text) {
    PixelPoint p = CellPixel(ctx, row, column);
    platform::PrintAtPixel(p.x, p.y, text);
}

double CentredPixelX(const ScreenContext& ctx, int32_t w, std::size_t n) {
    if (w <= 0) return 0;
    // With grid cells of 8 and a "W" of 10, the row holds 64 characters; 14 of them leave 50, so x
    // is 25 * 10 = 250.
    long double x = (static_cast<long double>(ctx.CellW) / w * 80.0L - static_cast<long double>(n)) /
                    2.0L * w;
    return static_cast<float>(x);
}

void PrintCentredPixel(ScreenContext& ctx, float row, std::string_view text) {
    float r = row - 1.0f;
    float y = r * static_cast<float>(ctx.CellH);
    if (r == 0.0f) y = 1.0f;
    int32_t w = 0, h = 0;
    GetCellMetrics(ctx, w, h);
    if (text.empty()) return;
    platform::PrintAtPixel(CentredPixelX(ctx, w, text.size()), y, text);
}

int CentredColumn(const ScreenContext& ctx, std::size_t n) {
    // The rules differ on odd lengths: 5 characters start at column 39 here, but 38.5 rounds to 38
    // below.
    if (ctx.Profile->centre == CentreRule::IntegerDivision)
        return 41 - static_cast<int>(n / 2);
    return RoundEven(41.0 - static_cast<double>(n) / 2.0);
}

void PrintCentred(ScreenContext& ctx, float row, std::string_view text) {
    platform::Locate(RoundEven(row), CentredColumn(ctx, text.size()));
    platform::Print(text);
}

}  // namespace common
