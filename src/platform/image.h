// PNG images drawn stretched into a pixel rectangle of the screen, each pixel mapped to the
// nearest colour of the current palette.
#pragma once

#include <string_view>

namespace platform {

using ImageHandle = int;  // 0: could not be loaded

// Loads a PNG (program path). A missing or unreadable file gives 0.
ImageHandle LoadImage(std::string_view path);
void FreeImage(ImageHandle image);
int ImageWidth(ImageHandle image);
int ImageHeight(ImageHandle image);

// Draws the image stretched into the rectangle (x1, y1)-(x2, y2), corners inclusive.
// Handle 0 draws nothing.
void DrawImage(ImageHandle image, int x1, int y1, int x2, int y2);

// Load, draw and free in one; a missing file draws nothing.
void DrawPng(std::string_view path, int x1, int y1, int x2, int y2);

}  // namespace platform
