// TrueType fonts of the screen. A handle is a small positive number; 0 means "none".
#pragma once

#include <string>
#include <string_view>

namespace platform {

using FontHandle = int;

// Loads a font file at a real point size (fractions kept, through DPI scaling). options is
// "monospace", "dontblend" or "" (glyphs are always drawn solid). The path is a program path
// ("Fonts\Lucon.ttf", "\Fonts\x.ttf" built from the unset SYSTEMROOT -> the program's Fonts
// folder; matched without regard to case). A file that cannot be loaded gives the built-in
// font (DejaVu Sans Mono) at that size, so the screen can still be drawn.
FontHandle LoadFont(std::string_view path, double size, std::string_view options = "");

// Frees a font; the current font falls back to the built-in one if it was this one.
void FreeFont(FontHandle font);

// Selects the font for all following printing and measuring (pixel screen). On the plain text
// screen selecting a font also resizes the screen to 80 x 25 cells of it.
void SelectFont(FontHandle font);
FontHandle CurrentFont();

// Width in pixels of a CP437 text in the current font; height of the current font.
int TextWidth(std::string_view text);
int FontHeight();

// Cell metrics of the current font: width of "W", font height.
int FontCellWidth();
int FontCellHeight();

// The path a font name resolves to: "Fonts\" + name when that exists, else SYSTEMROOT +
// "\Fonts\" + name (which, with SYSTEMROOT unset, is the same Fonts folder).
std::string FindFontFile(std::string_view name);

// The built-in font, loaded on first use (DejaVu Sans Mono).
FontHandle BuiltinFont(double size = 16);

// True when every byte 1..255 of CP437 resolves to a glyph in this font or the fallback.
bool FontCoversCp437(FontHandle font, std::string_view bytes);

}  // namespace platform
