/*
 * Keeps one picture of the screen as palette indices, with a grid of printed characters beside it.
 * Public calls reach this shared state through S(), which on first use sets up a text screen in
 * the built-in font. Printing, clearing and filled boxes update both image and grid; lines,
 * circles and single pixels touch the image alone. Drawing ends in Put, Span or WriteRow, which
 * skip pixels that already hold the wanted value and report the rest to Dirty as one growing
 * rectangle. A presenter reads ChangedRect, the pixels and the palette, then calls MarkPresented
 * so the next change starts afresh.
 */
#include "platform/screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/errors.h"
#include "platform/font.h"
#include "platform/font_cache.h"
#include "platform/screen_model.h"

namespace platform {

namespace {

// What the grid remembers of one character position; the colours are palette numbers, and the
// defaults are a blank in 7 on 0.
struct Cell {
    unsigned char ch = ' ';
    std::uint8_t fg = 7, bg = 0;
};

// A stored copy of image and grid. The size is kept with it so that CopyPage can tell whether the
// copy still fits the current image; 0 x 0 marks a page that holds no picture.
struct Page {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels;
    std::vector<Cell> grid;
};

std::array<std::uint32_t, 256> VgaPalette() {
    std::array<std::uint32_t, 256> p{};
    auto rgb6 = [](int r, int g, int b) {
        // Scales 0..63 to 0..255, rounding to nearest: 21 gives 5386 / 63 = 85 and 42 gives 10741
        // / 63 = 170, so the ends and the thirds come out exact.
        auto c = [](int v) { return static_cast<std::uint32_t>((v * 255 + 31) / 63); };
        return (c(r) << 16) | (c(g) << 8) | c(b);
    };
    static const int cga[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                   {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                   {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                   {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i) p[i] = rgb6(cga[i][0], cga[i][1], cga[i][2]);
    static const int grey[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (int i = 0; i < 16; ++i) p[16 + i] = rgb6(grey[i], grey[i], grey[i]);
    // Nine blocks of 24 hues: three intensities, each in three saturations.
    static const int levels[9][5] = {{0, 16, 31, 47, 63},  {31, 39, 47, 55, 63},
                                     {45, 49, 54, 58, 63}, {0, 7, 14, 21, 28},
                                     {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                     {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},
                                     {11, 12, 13, 15, 16}};
    for (int b = 0; b < 9; ++b) {
        const int* L = levels[b];
        int lo = L[0], hi = L[4];
        // One turn round the colour circle in steps of four: blue at 0, magenta at 4, red at 8,
        // yellow at 12, green at 16, cyan at 20, then back towards blue. L[1] to L[3] are the
        // in-between strengths.
        int seq[24][3] = {
            {lo, lo, hi},   {L[1], lo, hi}, {L[2], lo, hi}, {L[3], lo, hi}, {hi, lo, hi},
            {hi, lo, L[3]}, {hi, lo, L[2]}, {hi, lo, L[1]}, {hi, lo, lo},   {hi, L[1], lo},
            {hi, L[2], lo}, {hi, L[3], lo}, {hi, hi, lo},   {L[3], hi, lo}, {L[2], hi, lo},
            {L[1], hi, lo}, {lo, hi, lo},   {lo, hi, L[1]}, {lo, hi, L[2]}, {lo, hi, L[3]},
            {lo, hi, hi},   {lo, L[3], hi}, {lo, L[2], hi}, {lo, L[1], hi}};
        // Block b starts at 32 + 24 * b, so the last hue of block 8 lands on 32 + 192 + 23 = 247.
        for (int i = 0; i < 24; ++i) p[32 + b * 24 + i] = rgb6(seq[i][0], seq[i][1], seq[i][2]);
    }
    return p;  // 248..255 stay black
}

// The whole state behind the public functions. Pixels are stored row by row, w to a row, while the
// grid stays 80 x 25 whatever the cell size. cellW and cellH describe the image's grid and need
// not match the font in use.
struct Screen {
    bool ready = false;
    bool textMode = true;
    int w = 0, h = 0, cellW = 8, cellH = 16;
    std::vector<std::uint8_t> pixels;
    std::vector<Cell> grid = std::vector<Cell>(kGridCols * kGridRows);
    std::array<std::uint32_t, 256> palette = VgaPalette();
    int fg = 7, bg = 0;
    PrintMode mode = PrintMode::Fill;
    int row = 1, col = 1;
    // Set once a character has gone into the last column: col stays there and the move to the next
    // row waits for the next character.
    bool pendingWrap = false;
    bool cursorVisible = false;
    int shapeFirst = 6, shapeLast = 7;
    std::array<std::unique_ptr<Page>, kPageCount> pages;
    // The pixels changed since the last frame, as one rectangle (corners inclusive).
    bool dirty = true;
    // An empty rectangle. As dirty starts out true, the first change is merged with it, and the -1
    // corners let that change set the far edges.
    int dx1 = 0, dy1 = 0, dx2 = -1, dy2 = -1;
};

Screen& S();

// Widens the changed rectangle by a rectangle already clipped to the image.
void Dirty(Screen& s, int x1, int y1, int x2, int y2) {
    // After MarkPresented the old corners are stale, so the first new change replaces them instead
    // of being merged.
    if (!s.dirty) {
        s.dirty = true;
        s.dx1 = x1, s.dy1 = y1, s.dx2 = x2, s.dy2 = y2;
        return;
    }
    s.dx1 = std::min(s.dx1, x1);
    s.dy1 = std::min(s.dy1, y1);
    s.dx2 = std::max(s.dx2, x2);
    s.dy2 = std::max(s.dy2, y2);
}

void DirtyAll(Screen& s) { Dirty(s, 0, 0, s.w - 1, s.h - 1); }

// Puts a row of new pixels over the old ones; only the part that differs counts as changed, so
// drawing what is already there sends no frame.
void WriteRow(Screen& s, int x, int y, const std::uint8_t* from, int n) {
    // The caller must have clipped x, y and n to the image; nothing is checked here.
    std::uint8_t* to = s.pixels.data() + static_cast<size_t>(y) * s.w + x;
    int first = 0, last = n - 1;
    while (first < n && to[first] == from[first]) ++first;
    // Past this point one pixel is known to differ, which is what stops the backward scan without
    // a bound. With differences at 2 and 5 in a row of 8, pixels 2 to 5 are copied and marked.
    if (first == n) return;
    while (to[last] == from[last]) --last;
    std::copy(from + first, from + last + 1, to + first);
    Dirty(s, x + first, y, x + last, y);
}

// Starts a new image in colour 0 with an empty grid and the cursor at 1, 1. Palette, colours,
// print mode and font are left alone. The pixel storage may move, so a pointer from ScreenPixels
// must be fetched again afterwards.
void MakeImage(Screen& s, int cellW, int cellH) {
    // At least one pixel each way, because other functions divide by the cell size.
    s.cellW = std::max(1, cellW);
    s.cellH = std::max(1, cellH);
    s.w = kGridCols * s.cellW;
    s.h = kGridRows * s.cellH;
    s.pixels.assign(static_cast<size_t>(s.w) * s.h, 0);
    s.grid.assign(kGridCols * kGridRows, Cell{});
    for (auto& p : s.pages) p.reset();
    s.row = s.col = 1;
    s.pendingWrap = false;
    DirtyAll(s);
}

void EnsureReady(Screen& s) {
    if (s.ready) return;
    // Set before the work below, so that a call coming back into S() during the setup does not
    // start it again.
    s.ready = true;
    FontHandle f = BuiltinFont(16);
    SelectFont(f);
    s.textMode = true;
    MakeImage(s, detail::CellWidthOf(f), detail::LineHeight(f));
}

Screen& S() {
    static Screen s;
    if (!s.ready) EnsureReady(s);
    return s;
}

// Single pixel write: positions outside the image are dropped, and only the low byte of the colour
// is used.
inline void Put(Screen& s, int x, int y, int c) {
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return;
    std::uint8_t& p = s.pixels[static_cast<size_t>(y) * s.w + x];
    if (p == static_cast<std::uint8_t>(c)) return;
    p = static_cast<std::uint8_t>(c);
    Dirty(s, x, y, x, y);
}

// Fills one row between two columns, both included and given in either order, after clipping to
// the image.
void Span(Screen& s, int x1, int x2, int y, int c) {
    if (y < 0 || y >= s.h) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, s.w - 1);
    if (x1 > x2) return;
    std::uint8_t* row = s.pixels.data() + static_cast<size_t>(y) * s.w;
    const auto colour = static_cast<std::uint8_t>(c);
    int first = x1, last = x2;
    while (first <= x2 && row[first] == colour) ++first;
    // The whole stretch already has this colour. Otherwise a pixel that differs exists and ends
    // the backward scan below.
    if (first > x2) return;
    while (row[last] == colour) --last;
    std::fill(row + first, row + last + 1, colour);
    Dirty(s, first, y, last, y);
}

void FillRect(Screen& s, int x1, int y1, int x2, int y2, int c) {
    if (y1 > y2) std::swap(y1, y2);
    // Rows are clipped before the loop, so a box reaching far off screen costs no more than the
    // visible rows.
    for (int y = std::max(y1, 0); y <= std::min(y2, s.h - 1); ++y) Span(s, x1, x2, y, c);
}

// Takes 1-based positions and gives null outside the 80 x 25 grid, so callers test the result
// before using it.
Cell* CellAt(Screen& s, int row, int col) {
    if (row < 1 || row > kGridRows || col < 1 || col > kGridCols) return nullptr;
    return &s.grid[(row - 1) * kGridCols + (col - 1)];
}

// A glyph over its cell filled in the background colour. The cell is put together aside and
// then written, so printing the same character again changes no pixel.
void DrawFilledGlyph(Screen& s, const detail::Glyph& g, int pen, int y, int lineH) {
    const int gx = pen + g.dx, gy = y + g.dy;  // the glyph's own box may reach past the cell
    // The area handled is the smallest box around both cell and glyph. With pen 8, advance 8, dx
    // -1 and glyph width 10, the cell covers 8..15 and the glyph 7..16, so x runs from 7 to 16.
    const int x1 = std::max(std::min(pen, gx), 0);
    const int y1 = std::max(std::min(y, gy), 0);
    const int x2 = std::min(std::max(pen + g.advance, gx + g.w) - 1, s.w - 1);
    const int y2 = std::min(std::max(y + lineH, gy + g.h) - 1, s.h - 1);
    if (x1 > x2 || y1 > y2) return;
    const int w = x2 - x1 + 1;
    // Kept between calls so its storage is reused; each image row is built in it in turn.
    static std::vector<std::uint8_t> row;
    row.resize(static_cast<size_t>(w));
    const auto fg = static_cast<std::uint8_t>(s.fg), bg = static_cast<std::uint8_t>(s.bg);
    for (int py = y1; py <= y2; ++py) {
        // Starts from the present pixels: where the box reaches past the cell, points the glyph
        // does not set must keep what was there.
        std::copy_n(s.pixels.data() + static_cast<size_t>(py) * s.w + x1, w, row.begin());
        if (py >= y && py < y + lineH)
            for (int px = std::max(pen, x1); px <= std::min(pen + g.advance - 1, x2); ++px)
                row[px - x1] = bg;
        // Comes after the background fill, which would otherwise wipe out the glyph. The start of
        // i skips glyph columns cut off at the left edge.
        if (const int j = py - gy; j >= 0 && j < g.h)
            for (int i = std::max(0, x1 - gx); i < g.w && gx + i <= x2; ++i)
                if (g.mask[j * g.w + i]) row[gx + i - x1] = fg;
        WriteRow(s, x1, py, row.data(), w);
    }
}

// Draws a CP437 text with its top-left corner at a whole pixel; records the characters from the
// cell holding the start point on, one character per cell.
void DrawText(Screen& s, int x, int y, std::string_view text) {
    FontHandle f = detail::ActiveFont();
    const int lineH = detail::LineHeight(f);
    // Floor rather than integer division, which rounds towards zero: y = -1 with a height of 16
    // must give row 0, outside the grid, and not row 1.
    int row = static_cast<int>(std::floor(static_cast<double>(y) / s.cellH)) + 1;
    int col = static_cast<int>(std::floor(static_cast<double>(x) / s.cellW)) + 1;
    int pen = x;
    for (unsigned char c : text) {
        const auto& g = detail::GlyphOf(f, c);
        if (s.mode == PrintMode::Fill) DrawFilledGlyph(s, g, pen, y, lineH);
        else
            for (int j = 0; j < g.h; ++j)
                for (int i = 0; i < g.w; ++i)
                    if (g.mask[j * g.w + i]) Put(s, pen + g.dx + i, y + g.dy + j, s.fg);
        if (Cell* cell = CellAt(s, row, col)) {
            // Bytes 0, 32 and 255 count as blanks. Fill records them as a space; Keep leaves the
            // recorded character, just as it leaves the background colour of the cell.
            bool blank = c == ' ' || c == 0 || c == 0xFF;
            if (s.mode == PrintMode::Fill) {
                *cell = Cell{blank ? static_cast<unsigned char>(' ') : c,
                             static_cast<std::uint8_t>(s.fg), static_cast<std::uint8_t>(s.bg)};
            } else if (!blank) {
                cell->ch = c;
                cell->fg = static_cast<std::uint8_t>(s.fg);
            }
        }
        pen += g.advance;
        // The grid moves one cell per character even when the glyph's advance differs from the
        // cell width.
        ++col;
    }
}

// Columns and rows of the cursor grid: cells of the current font.
void CursorGrid(const Screen& s, int& cols, int& rows, int& cw, int& ch) {
    // The current font decides, not the image's cell: on a 640 x 400 image an 8 x 8 font gives 80
    // columns and 50 rows. DrawText still records by image cell, so with 16-pixel cells cursor row
    // 3 of that font falls into grid row 2.
    FontHandle f = detail::ActiveFont();
    cw = std::max(1, detail::CellWidthOf(f));
    ch = std::max(1, detail::LineHeight(f));
    cols = std::max(1, s.w / cw);
    rows = std::max(1, s.h / ch);
}

void PrintAtCursor(Screen& s, std::string_view text, bool lineEnd) {
    int cols, rows, cw, ch;
    CursorGrid(s, cols, rows, cw, ch);
    for (unsigned char c : text) {
        // The waiting wrap is carried out only now that another character needs the room.
        if (s.pendingWrap) {
            s.pendingWrap = false;
            s.col = 1;
            ++s.row;
        }
        // Characters off the screen are not drawn, but the cursor still moves past them.
        if (s.row >= 1 && s.row <= rows && s.col >= 1 && s.col <= cols)
            DrawText(s, (s.col - 1) * cw, (s.row - 1) * ch, std::string_view(
                reinterpret_cast<const char*>(&c), 1));
        if (s.col >= cols) s.pendingWrap = true;
        else ++s.col;
    }
    if (lineEnd) {
        // A wrap still waiting is dropped, so a line that exactly fills the row and then ends
        // moves down one row, not two.
        s.pendingWrap = false;
        s.col = 1;
        if (s.row < rows) ++s.row;
    }
}

// A new colour in an entry recolours the whole image; the same colour again changes nothing.
void SetPaletteEntry(Screen& s, int entry, std::uint32_t rgb) {
    // The entry must already be within 0..255; the public setters see to that.
    if (s.palette[entry] == rgb) return;
    s.palette[entry] = rgb;
    DirtyAll(s);
}

}  // namespace

int RoundHalfEven(double v) noexcept {
    double r = std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
    // Limits the value before the cast, since converting a double outside the range of int is
    // undefined. The rounding itself gives 2 for 2.5 and 4 for 3.5.
    if (r > 2e9) return 2000000000;
    if (r < -2e9) return -2000000000;
    return static_cast<int>(r);
}

void InitScreen(int cellW, int cellH) {
    Screen& s = S();
    s.textMode = false;
    MakeImage(s, cellW, cellH);
    // The grid must agree with the fresh image: background 0 as in the pixels, foreground the
    // colour now set.
    for (auto& c : s.grid) c = Cell{' ', static_cast<std::uint8_t>(s.fg), 0};
}

void InitTextScreen(int font) {
    // S() has to come before SelectFont: on first use it selects the built-in font, which would
    // replace the one asked for here.
    Screen& s = S();
    SelectFont(font);
    FontHandle f = detail::ActiveFont();
    s.textMode = true;
    MakeImage(s, detail::CellWidthOf(f), detail::LineHeight(f));
}

bool IsTextScreen() { return S().textMode; }

// Bits above the lowest six are ignored. Number 20 has bits 2 and 4 set: red gets 0xAA, green 0x55
// and blue 0, giving 0xAA5500, a brown.
std::uint32_t EgaColour(int n) {
    n &= 63;
    auto part = [&](int hiBit, int loBit) {
        return static_cast<std::uint32_t>(((n >> hiBit) & 1) * 0xAA + ((n >> loBit) & 1) * 0x55);
    };
    return (part(2, 5) << 16) | (part(1, 4) << 8) | part(0, 3);
}

void SetEgaPalette(int entry, int egaNumber) {
    // An entry outside the palette raises error 5 before anything changes.
    if (entry < 0 || entry > 255) throw RunError(5);
    Screen& s = S();
    SetPaletteEntry(s, entry, EgaColour(egaNumber));
}

int ScreenWidth() { return S().w; }
int ScreenHeight() { return S().h; }
int GridCellWidth() { return S().cellW; }
int GridCellHeight() { return S().cellH; }

// On the plain text screen 16..31 are the blinking forms of 0..15 (drawn steady).
static int ColourNumber(int c) { return S().textMode ? c & 15 : c & 255; }
void SetColour(int fg) { S().fg = ColourNumber(fg); }
void SetColour(int fg, int bg) {
    S().fg = ColourNumber(fg);
    S().bg = ColourNumber(bg);
}
int ForeColour() { return S().fg; }
int BackColour() { return S().bg; }

void SetPalette(int entry, int r, int g, int b) {
    if (entry < 0 || entry > 255) throw RunError(5);
    // Unlike the entry number, colour parts out of range raise no error: 300 counts as 255 and -5
    // as 0.
    auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    SetPaletteEntry(S(), entry, (c(r) << 16) | (c(g) << 8) | c(b));
}

// Wraps the number instead of raising an error, so 256 reads entry 0.
std::uint32_t PaletteEntry(int entry) { return S().palette[entry & 255]; }

void ResetPalette() {
    Screen& s = S();
    const auto vga = VgaPalette();
    // Compared as a whole first, so resetting an untouched palette causes no new frame.
    if (s.palette == vga) return;
    s.palette = vga;
    DirtyAll(s);
}

void SetPrintMode(PrintMode mode) { S().mode = mode; }
PrintMode CurrentPrintMode() { return S().mode; }

// Stores the position unchecked; PrintAtCursor and CursorRect test it when they use it. Dropping
// the waiting wrap makes the next character land exactly here.
void Locate(int row, int col) {
    Screen& s = S();
    s.row = row;
    s.col = col;
    s.pendingWrap = false;
}

int CursorRow() {
    Screen& s = S();
    int cols, rows, cw, ch;
    CursorGrid(s, cols, rows, cw, ch);
    // Reports at most the last row the current font allows, while the stored row may be further
    // down and stays so.
    return std::min(s.row, rows);
}

int CursorCol() { return S().col; }

void ShowCursor(bool visible) { S().cursorVisible = visible; }
bool CursorVisible() { return S().cursorVisible; }

void SetCursorShape(int first, int last) {
    // The wide range is accepted here; CursorRect later limits both lines to 7.
    S().shapeFirst = std::clamp(first, 0, 31);
    S().shapeLast = std::clamp(last, 0, 31);
}

void Print(std::string_view text) { PrintAtCursor(S(), text, false); }
void PrintLine(std::string_view text) { PrintAtCursor(S(), text, true); }

// Neither reads nor moves the text cursor.
void PrintAtPixel(double x, double y, std::string_view text) {
    DrawText(S(), RoundHalfEven(x), RoundHalfEven(y), text);
}

void ClearScreen() {
    Screen& s = S();
    FillRect(s, 0, 0, s.w - 1, s.h - 1, s.bg);
    for (auto& c : s.grid) c = Cell{' ', static_cast<std::uint8_t>(s.fg),
                                    static_cast<std::uint8_t>(s.bg)};
    s.row = s.col = 1;
    s.pendingWrap = false;
}

void FillBox(int x1, int y1, int x2, int y2, int colour) {
    Screen& s = S();
    FillRect(s, x1, y1, x2, y2, colour & 255);
    // The grid follows the pixels: cells wholly under the box lose their text, while cells it
    // covers in part keep theirs.
    detail::ClearCoveredCells(x1, y1, x2, y2, colour & 255);
}

void DrawBox(int x1, int y1, int x2, int y2, int colour) {
    DrawLine(x1, y1, x2, y1, colour);
    DrawLine(x1, y2, x2, y2, colour);
    DrawLine(x1, y1, x1, y2, colour);
    DrawLine(x2, y1, x2, y2, colour);
}

void DrawLine(int x1, int y1, int x2, int y2, int colour) {
    Screen& s = S();
    // Steps along both axes with one error term, in which dy is kept negative. From (0, 0) to (3,
    // 1) err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    // Long lines far off screen are cut to a sane number of steps.
    for (int guard = 0; guard < 100000; ++guard) {
        Put(s, x1, y1, colour & 255);
        // Tested after the pixel is set, so a line whose ends coincide still draws its one point.
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x1 += sx; }
        if (e2 <= dx) { err += dx; y1 += sy; }
    }
}

void DrawCircle(int cx, int cy, int r, int colour) {
    Screen& s = S();
    if (r < 0) return;
    // Walks one eighth of the circle, from (r, 0) to the diagonal, and mirrors each point eight
    // ways; err tells when x must shrink. For r = 2 the points are (2, 0) and (2, 1); for r = 0
    // only the centre is set.
    int x = r, y = 0, err = 1 - r;
    while (x >= y) {
        const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (auto& p : pts) Put(s, cx + p[0], cy + p[1], colour & 255);
        ++y;
        if (err < 0) err += 2 * y + 1;
        else { --x; err += 2 * (y - x) + 1; }
    }
}

void FillCircle(int cx, int cy, int r, int colour) {
    Screen& s = S();
    if (r < 0) return;
    for (int dy = -r; dy <= r; ++dy) {
        // Half the width of this row, rounded to the nearest pixel. For r = 2 the rows are 1, 5,
        // 5, 5 and 1 pixels wide.
        int dx = static_cast<int>(std::floor(std::sqrt(static_cast<double>(r) * r - dy * dy) + 0.5));
        Span(s, cx - dx, cx + dx, cy + dy, colour & 255);
    }
}

void SetPixel(int x, int y, int colour) { Put(S(), x, y, colour & 255); }

int GetPixel(int x, int y) {
    Screen& s = S();
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return -1;
    return s.pixels[static_cast<size_t>(y) * s.w + x];
}

// Carries image and grid only; palette, colours and cursor stay as they are. Page numbers outside
// 0..31 raise error 5.
void CopyPage(int from, int to) {
    if (from < 0 || from >= kPageCount || to < 0 || to >= kPageCount) throw RunError(5);
    if (from == to) return;
    Screen& s = S();
    if (to != 0) {
        auto& p = s.pages[to];
        if (!p) p = std::make_unique<Page>();
        if (from == 0) {
            p->w = s.w;
            p->h = s.h;
            p->pixels = s.pixels;
            p->grid = s.grid;
        } else if (s.pages[from]) {
            *p = *s.pages[from];
        }
        return;
    }
    const auto& p = s.pages[from];
    // A page never written holds a blank screen.
    if (!p || p->w != s.w || p->h != s.h) {
        // A blank screen here means colour 0, not the current background. A page whose size
        // differs from the image is treated the same way.
        FillRect(s, 0, 0, s.w - 1, s.h - 1, 0);
        for (auto& c : s.grid) c = Cell{};
    } else {
        // Row by row through WriteRow, so restoring a page that is nearly the same marks only the
        // part that differs.
        for (int y = 0; y < s.h; ++y)
            WriteRow(s, 0, y, p->pixels.data() + static_cast<size_t>(y) * s.w, s.w);
        s.grid = p->grid;
    }
}

unsigned char GridChar(int row, int col) {
    Cell* c = CellAt(S(), row, col);
    // Positions outside the grid read as a blank; the two colour functions below give 0 there.
    return c ? c->ch : ' ';
}
int GridFore(int row, int col) {
    Cell* c = CellAt(S(), row, col);
    return c ? c->fg : 0;
}
int GridBack(int row, int col) {
    Cell* c = CellAt(S(), row, col);
    return c ? c->bg : 0;
}
std::string GridRowText(int row) {
    std::string out;
    for (int col = 1; col <= kGridCols; ++col) out += static_cast<char>(GridChar(row, col));
    return out;
}

bool ScreenChanged() { return S().dirty; }
bool ChangedRect(int& x, int& y, int& w, int& h) {
    const Screen& s = S();
    if (!s.dirty) return false;
    x = s.dx1;
    y = s.dy1;
    // The corners are inclusive, hence the + 1: columns 3 to 5 make a width of 3.
    w = s.dx2 - s.dx1 + 1;
    h = s.dy2 - s.dy1 + 1;
    return true;
}
// Only the flag is dropped; the next Dirty call overwrites the old corners.
void MarkPresented() { S().dirty = false; }
const std::uint8_t* ScreenPixels() { return S().pixels.data(); }
const std::uint32_t* ScreenPalette() { return S().palette.data(); }

namespace detail {

void WritePixelRow(int x, int y, const std::uint8_t* pixels, int n) {
    Screen& s = S();
    if (y < 0 || y >= s.h) return;
    if (x < 0) {
        // Subtracting a negative x moves the source forwards past the hidden pixels: x = -3 with n
        // = 10 leaves 7 pixels, starting at the fourth.
        pixels -= x;
        n += x;
        x = 0;
    }
    n = std::min(n, s.w - x);
    if (n > 0) WriteRow(s, x, y, pixels, n);
}

void ClearCoveredCells(int x1, int y1, int x2, int y2, int bg) {
    Screen& s = S();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Starts are rounded up and ends down, so partly covered cells stay out. With 8-pixel cells, x
    // from 9 to 23 gives c1 = 3 and c2 = 3: only column 3, pixels 16 to 23.
    int c1 = (x1 + s.cellW - 1) / std::max(1, s.cellW) + 1;  // first cell starting inside
    int r1 = (y1 + s.cellH - 1) / std::max(1, s.cellH) + 1;
    if (x1 < 0) c1 = 1;
    if (y1 < 0) r1 = 1;
    int c2 = (x2 + 1) / s.cellW;  // last cell ending inside
    int r2 = (y2 + 1) / s.cellH;
    for (int r = std::max(r1, 1); r <= std::min(r2, kGridRows); ++r)
        for (int c = std::max(c1, 1); c <= std::min(c2, kGridCols); ++c) {
            Cell& cell = s.grid[(r - 1) * kGridCols + (c - 1)];
            // The foreground colour of the cell is kept.
            cell.ch = ' ';
            cell.bg = static_cast<std::uint8_t>(bg);
        }
}

int NearestPaletteIndex(std::uint32_t rgb) {
    const auto& pal = S().palette;
    int r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    int best = 0;
    long bestD = -1;
    for (int i = 0; i < 256; ++i) {
        int dr = r - static_cast<int>((pal[i] >> 16) & 255);
        int dg = g - static_cast<int>((pal[i] >> 8) & 255);
        int db = b - static_cast<int>(pal[i] & 255);
        long d = 1L * dr * dr + 1L * dg * dg + 1L * db * db;
        // Strictly less, so among equally near entries the lowest number wins; black in the
        // standard palette gives 0 rather than one of the later black entries.
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

bool CursorRect(int& x, int& y, int& w, int& h) {
    Screen& s = S();
    if (!s.cursorVisible) return false;
    int cols, rows, cw, ch;
    CursorGrid(s, cols, rows, cw, ch);
    if (s.row < 1 || s.row > rows || s.col < 1 || s.col > cols) return false;
    // Scan lines count in eighths of the cell; a start below the end is drawn from the start to
    // the bottom (the wrap-around shapes are shown as that lower part).
    int first = std::min(s.shapeFirst, 7), last = std::min(s.shapeLast, 7);
    // Only the start counts for a shape that wraps round.
    if (last < first) last = 7;
    x = (s.col - 1) * cw;
    w = cw;
    // Multiplied before dividing to keep the precision: shape 6 to 7 in a cell 16 high starts 12
    // pixels down and is 4 high.
    y = (s.row - 1) * ch + first * ch / 8;
    // In very low cells both edges can round to the same line; the cursor then still gets one
    // pixel.
    h = std::max(1, (last + 1) * ch / 8 - first * ch / 8);
    return true;
}

void ResetScreenModel() {
    Screen& s = S();
    // Set without marking a change, because MakeImage below marks the whole image.
    s.palette = VgaPalette();
    s.fg = 7;
    s.bg = 0;
    s.mode = PrintMode::Fill;
    s.cursorVisible = false;
    s.shapeFirst = 6;
    s.shapeLast = 7;
    FontHandle f = BuiltinFont(16);
    // The font comes before MakeImage so that cursor grid and image cells agree again.
    SelectFont(f);
    s.textMode = true;
    MakeImage(s, detail::CellWidthOf(f), detail::LineHeight(f));
}

}  // namespace detail

}  // namespace platform
