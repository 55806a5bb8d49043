/*
 * Saves the state of the screen as one image and two texts, so that a scripted run leaves
 * something to compare. The texts are built cell by cell from the character grid, the image from
 * the pixel buffer and its palette. Both are taken at the moment of the call, with the files
 * sharing one base name in the target folder.
 */
#include "platform/dump.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/cp437.h"
#include "platform/screen.h"
#include "platform/screen_model.h"

namespace platform {

std::string DumpText() {
    std::string out;
    for (int row = 1; row <= kGridRows; ++row) {
        std::string bytes = GridRowText(row);
        // Cp437ToUtf8 leaves NUL as it is, so cells holding 0 are turned into blanks to keep the
        // columns aligned.
        for (auto& c : bytes)
            if (c == 0) c = ' ';
        out += Cp437ToUtf8(bytes);
        out += '\n';
    }
    return out;
}

std::string DumpAttr() {
    std::string out;
    char buf[16];
    for (int row = 1; row <= kGridRows; ++row) {
        for (int col = 1; col <= kGridCols; ++col) {
            std::snprintf(buf, sizeof buf, "%s%d/%d", col > 1 ? " " : "", GridFore(row, col),
                          GridBack(row, col));
            out += buf;
        }
        out += '\n';
    }
    return out;
}

namespace {

bool WritePng(const std::string& path) {
    const int w = ScreenWidth(), h = ScreenHeight();
    // One byte a pixel with a palette: the screen's colour numbers reach the PNG unchanged, not as
    // mixed colours.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 8, SDL_PIXELFORMAT_INDEX8);
    if (!s) return false;
    SDL_Color colours[256];
    // Each entry holds red, green and blue from bit 16 down, and the casts keep the low eight
    // bits: 0xFF8000 becomes 255, 128, 0.
    const std::uint32_t* pal = ScreenPalette();
    for (int i = 0; i < 256; ++i)
        colours[i] = SDL_Color{static_cast<Uint8>(pal[i] >> 16), static_cast<Uint8>(pal[i] >> 8),
                               static_cast<Uint8>(pal[i]), 255};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 256);
    const std::uint8_t* px = ScreenPixels();
    SDL_LockSurface(s);
    // Copied row by row because the surface may pad its rows, making pitch larger than w.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, px + y * w, w);
    SDL_UnlockSurface(s);
    // The window draws the text cursor over the image; the dump shows it as the window does in
    // the half of its blink in which it is on, in the current foreground colour.
    SDL_Rect cursor;
    if (detail::CursorRect(cursor.x, cursor.y, cursor.w, cursor.h))
        SDL_FillRect(s, &cursor, static_cast<Uint32>(ForeColour() & 255));
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

void WriteDumpTo(const std::string& folder, std::string_view name) {
    std::error_code ec;
    // With the error code passed, a failure here does not throw; an image that then cannot be
    // saved is reported on stderr.
    std::filesystem::create_directories(folder, ec);
    std::string base = folder + "/" + std::string(name);
    if (!WritePng(base + ".png")) std::fprintf(stderr, "dump: %s.png not written\n", base.c_str());
    WriteText(base + ".txt", DumpText());
    WriteText(base + ".attr", DumpAttr());
}

void WriteDump(std::string_view name) {
    const char* folder = std::getenv("QUAM_DUMP");
    if (!folder || !*folder) return;
    WriteDumpTo(folder, name);
}

}  // namespace platform
