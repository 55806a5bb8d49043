// Glyph bitmaps of the loaded fonts, for the screen's drawing (internal to the platform).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/font.h"

namespace platform::detail {

// One CP437 character rendered solid: mask pixels are 1 where the glyph is, relative to the
// pen position at the top of the line (x offset dx, y offset dy).
struct Glyph {
    int advance = 0;
    int dx = 0, dy = 0;
    int w = 0, h = 0;
    std::vector<std::uint8_t> mask;
};

const Glyph& GlyphOf(FontHandle font, unsigned char cp437);
// The font's line height (what a glyph cell is high) and the width of "W".
int LineHeight(FontHandle font);
int CellWidthOf(FontHandle font);
// Frees every font (run-time reset); the built-in font comes back on demand.
void FreeAllFonts();
// The font in force: the selected one, or the built-in one when none is selected.
FontHandle ActiveFont();

}  // namespace platform::detail
