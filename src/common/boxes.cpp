/*
 * Draws boxes in two ways. Frames are printed through the cursor on whole cells by one routine
 * that takes its corner and line characters from a table; halos are first worked out as a list of
 * pixel prints and then printed, which keeps their geometry apart from the screen. The public
 * functions mostly choose the character set, the cell size and the edge rule. Colours are the
 * caller's, except in the two functions that fill the body area.
 */
#include "common/boxes.h"

#include <cmath>
#include <string>

#include "common/cell_text.h"
#include "platform/screen.h"

namespace common {

namespace {

struct FrameChars {
    char topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};
constexpr FrameChars kSingle{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};
constexpr FrameChars kDouble{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};

void Frame(float top, float left, float bottom, float right, const FrameChars& f) {
    // The width between the two side characters: columns 7 to 74 give 68 - 2 = 66.
    int inner = RoundEven(static_cast<double>(right - left + 1.0f) - 2.0);
    if (inner < 0) inner = 0;  // a box narrower than two columns: just its corners
    const int column = RoundEven(left);
    const std::string rule(static_cast<std::size_t>(inner), f.horizontal);
    const std::string blanks(static_cast<std::size_t>(inner), ' ');

    platform::Locate(RoundEven(top), column);
    platform::Print(std::string(1, f.topLeft) + rule + f.topRight);
    // Side rows run strictly between top and bottom: a box from 18 to 23 gets them on rows 19 to
    // 22.
    for (float r = top + 1.0f; r <= bottom - 1.0f; r += 1.0f) {
        platform::Locate(RoundEven(r), column);
        platform::Print(std::string(1, f.vertical) + blanks + f.vertical);
    }
    platform::Locate(RoundEven(bottom), column);
    platform::Print(std::string(1, f.bottomLeft) + rule + f.bottomRight);
}

void Halo(float top, float left, float bottom, float right, float w, float h, bool exact) {
    for (const PixelText& p : HaloPrints(top, left, bottom, right, w, h, exact))
        platform::PrintAtPixel(p.x, p.y, p.text);
}

void MeasuredHalo(ScreenContext& ctx, float top, float left, float bottom, float right,
                  bool exact) {
    int32_t w = 0, h = 0;
    GetCellMetrics(ctx, w, h);
    Halo(top, left, bottom, right, static_cast<float>(w), static_cast<float>(h), exact);
}

}  // namespace

std::vector<PixelText> HaloPrints(float top, float left, float bottom, float right, float w,
                                  float h, bool exact) {
    // For a box from (9, 7) to (15, 74) the band runs from row 8.95 to 15.05 and from column 6.9
    // to 74.1. The run is then 1 + 67 = 68 blanks, which stops 0.2 column short of the right edge;
    // the single blank at xR closes that gap.
    const float t = top - 0.05f, l = left - 0.1f, b = bottom + 0.05f, r = right + 0.1f;
    const float m = r - l + 1.0f;
    const float xL = (l - 1.0f) * w, xR = (r - 1.0f) * w;
    int runLength = 1 + RoundEven(m - 1.0f);
    if (runLength < 1) runLength = 1;
    const std::string run(static_cast<std::size_t>(runLength), ' ');

    std::vector<PixelText> prints;
    float y = (t - 1.0f) * h;
    prints.push_back({xL, y, run});
    prints.push_back({xR, y, " "});

    // The edge rule matters only for fractional bottoms: with top 9 and bottom 15.6 the rounded
    // edge is 16 and allows a side print at 14.95 h, while the exact edge 15.65 stops after 13.95
    // h.
    const float bEnd = exact ? b : std::floor(b + 0.5f);
    const float last = (bEnd - 1.0f) * h;
    // A cell height of 0 would never advance y, and the loop would not end.
    if (h > 0) {
        for (y = t * h; y <= last; y += h) {
            prints.push_back({xL, y, " "});
            prints.push_back({xR, y, " "});
        }
    }

    y = (b - 1.0f) * h;
    prints.push_back({xL, y, run});
    prints.push_back({xR, y, " "});
    return prints;
}

void DrawBox(ScreenContext&, float top, float left, float bottom, float right) {
    Frame(top, left, bottom, right, kSingle);
}

void DrawBoxEntry(ScreenContext&, float top, float left, float bottom, float right) {
    Frame(top, left, bottom, right, kSingle);
}

void DrawBoxEntryDouble(ScreenContext&, float top, float left, float bottom, float right) {
    Frame(top, left, bottom, right, kDouble);
}

void DrawBoxHalo(ScreenContext& ctx, float top, float left, float bottom, float right) {
    MeasuredHalo(ctx, top, left, bottom, right, false);
}

void DrawBoxHaloExact(ScreenContext& ctx, float top, float left, float bottom, float right) {
    MeasuredHalo(ctx, top, left, bottom, right, true);
}

void DrawBoxHaloFramed(ScreenContext& ctx, float top, float left, float bottom, float right) {
    Halo(top, left, bottom, right, static_cast<float>(ctx.CellW), static_cast<float>(ctx.CellH),
         false);
}

void FillRow(ScreenContext&, float background, float foreground) {
    // The parameters come background first, while SetColour takes the foreground first.
    platform::SetColour(RoundEven(foreground), RoundEven(background));
    const std::string blanks(80, ' ');
    for (int row = 2; row <= 24; ++row) {
        platform::Locate(row, 1);
        platform::Print(blanks);
    }
}

void DrawBoxSingleLine(ScreenContext& ctx, int top, int left, int bottom, int right) {
    DrawBox(ctx, static_cast<float>(top), static_cast<float>(left), static_cast<float>(bottom),
            static_cast<float>(right));
}

void DrawBoxDoubleLine(ScreenContext& ctx, int top, int left, int bottom, int right) {
    DrawBoxEntryDouble(ctx, static_cast<float>(top), static_cast<float>(left),
                       static_cast<float>(bottom), static_cast<float>(right));
}

// With 10 rows, entries 1 to 10 of 25 give 25. Entries 1 to 7 of 7 pass through 24 and 25 and end
// at 196, but a list of exactly 10 stays at 25, as 10 - 9 is not below 1.
unsigned char ListScrollMark(int first, int last, int count, int rows) {
    unsigned char mark = 18;
    if (last == count) mark = 24;
    if (first == 1) mark = 25;
    if (last - (rows - 1) < 1) mark = 196;
    return mark;
}

void PaintBodyArea(ScreenContext& ctx) {
    platform::SetColour(5, 5);
    DrawBoxSingleLine(ctx, 2, 1, 24, 80);
}

}  // namespace common
