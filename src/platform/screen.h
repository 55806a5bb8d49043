// The screen: an 8-bit indexed image of 80 x CellW by 25 x CellH pixels with a live palette,
// numbered pages and a cell grid that remembers what was printed where (for the dumps).
// Rows and columns are 1-based (row 1..25, column 1..80); pixel (0, 0) is top left.
// Everything here works without a window: SDL only presents the image.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kGridCols = 80;
inline constexpr int kGridRows = 25;
inline constexpr int kPageCount = 32;  // pages 1..31 are spare, 0 is the visible one

// A new 256-colour image of 80 x cellW by 25 x cellH, cleared to colour 0; the palette is kept.
// All pages are freed. The grid cell is cellW x cellH.
void InitScreen(int cellW, int cellH);

// The plain text screen of the list editors: 80 x 25 cells of the given font, 16 colours whose
// palette entries hold EGA colour numbers 0..63 (EGA defaults 0,1,2,3,4,5,20,7,56..63).
void InitTextScreen(int font);
bool IsTextScreen();
// Sets palette entry 0..15 of the text screen to EGA colour number 0..63.
void SetEgaPalette(int entry, int egaNumber);
// RGB of an EGA colour number (bits 0-2 blue/green/red at 2/3, bits 3-5 at 1/3).
std::uint32_t EgaColour(int egaNumber);

int ScreenWidth();   // pixels
int ScreenHeight();
int GridCellWidth();   // the CellW the screen was made with
int GridCellHeight();

// Colours: palette numbers.
void SetColour(int fg);
void SetColour(int fg, int bg);
int ForeColour();
int BackColour();

// Palette entries 0..255 from red, green, blue 0..255; what is drawn in that entry changes
// colour at once. PaletteEntry gives 0xRRGGBB.
void SetPalette(int entry, int r, int g, int b);
std::uint32_t PaletteEntry(int entry);
void ResetPalette();  // the standard VGA palette

// Print modes: Fill paints each glyph's cell background in the background colour; Keep draws
// only the glyph's own pixels.
enum class PrintMode { Fill, Keep };
void SetPrintMode(PrintMode mode);
PrintMode CurrentPrintMode();

// Cursor, counted in cells of the current font. Positions outside the screen are kept and
// printing there is clipped silently.
void Locate(int row, int col);
int CursorRow();
int CursorCol();
void ShowCursor(bool visible);
bool CursorVisible();
// Cursor shape: first and last scan line of the block (e.g. 6, 7 gives an underline).
void SetCursorShape(int first, int last);

// Prints a CP437 text at the cursor; the cursor moves on. Deferred wrap: after the last column
// the cursor waits, and the next character goes to column 1 of the next row. No scrolling:
// a line end on the last row stays on the last row; rows below the screen are clipped.
void Print(std::string_view text);
void PrintLine(std::string_view text);  // with a line end

// Prints a CP437 text with its top-left corner at a real pixel position (rounded to the nearest
// pixel, a half to the even one) in the current font, colours and print mode.
void PrintAtPixel(double x, double y, std::string_view text);
// Rounding used for every real -> whole conversion of the screen (half to even).
int RoundHalfEven(double v) noexcept;

// Clears the screen to the background colour, cursor to row 1, column 1, grid blanked.
void ClearScreen();

// Drawing in palette colours (pixel coordinates, corners inclusive, clipped to the image).
void FillBox(int x1, int y1, int x2, int y2, int colour);
void DrawBox(int x1, int y1, int x2, int y2, int colour);  // outline
void DrawLine(int x1, int y1, int x2, int y2, int colour);
void DrawCircle(int cx, int cy, int radius, int colour);  // outline
void FillCircle(int cx, int cy, int radius, int colour);
void SetPixel(int x, int y, int colour);
int GetPixel(int x, int y);  // palette index, -1 outside

// Pages: copy the visible screen (image, grid) to page n (1..31) and back.
void CopyPage(int from, int to);  // 0 is the visible page
inline void SavePage(int page) { CopyPage(0, page); }
inline void RestorePage(int page) { CopyPage(page, 0); }

// The text grid: per cell the CP437 byte printed there last (blank when cleared) and colours.
unsigned char GridChar(int row, int col);
int GridFore(int row, int col);
int GridBack(int row, int col);
std::string GridRowText(int row);  // 80 CP437 bytes

// True when the visible image changed since it was last presented (for the idle loop). Drawing
// pixels that are already there changes nothing. The cursor is not part of the image.
bool ScreenChanged();
// The changed part since the last frame as one pixel rectangle; false when nothing changed.
bool ChangedRect(int& x, int& y, int& w, int& h);
void MarkPresented();
// The visible image as palette indices (row-major) and the palette as 0xRRGGBB.
const std::uint8_t* ScreenPixels();
const std::uint32_t* ScreenPalette();

}  // namespace platform
