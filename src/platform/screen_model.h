// Internal hooks of the screen model for the image, presentation and dump code.
#pragma once

#include <cstdint>

namespace platform::detail {

// Writes n pixels of a row (clipped to the image); only pixels that differ count as changed.
void WritePixelRow(int x, int y, const std::uint8_t* pixels, int n);
// Cells entirely inside the pixel rectangle lose their text and take the background colour.
void ClearCoveredCells(int x1, int y1, int x2, int y2, int bg);
// Nearest palette entry (0..255) to an RGB colour.
int NearestPaletteIndex(std::uint32_t rgb);
// The text cursor as it stands on the screen: false when hidden or off screen; else the
// pixel rectangle of its shape.
bool CursorRect(int& x, int& y, int& w, int& h);
// Resets the screen model to the plain text screen in the built-in font (run-time reset).
void ResetScreenModel();

}  // namespace platform::detail

namespace platform::detail {
// Frees every loaded image (run-time reset).
void FreeAllImages();
}  // namespace platform::detail
