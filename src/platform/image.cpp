/*
 * Decodes image files with SDL_image into plain arrays of colour and opacity under numbered
 * handles, and draws them scaled onto a screen of palette indexes. LoadImage brings each picture
 * to one pixel layout, so DrawImage needs no case for the file's format. DrawImage picks a source
 * pixel for each target pixel, looks up the nearest palette entry and passes whole rows to the
 * screen. A failed load gives handle 0, which draws nothing and frees nothing, so DrawPng can
 * chain the steps without checks.
 */
#include "platform/image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/screen_model.h"
#include "platform/sdl_file.h"

namespace platform {

namespace {

// Both arrays hold w * h entries, row after row without padding, at index y * w + x.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    std::vector<bool> opaque;
};

std::vector<std::unique_ptr<Image>>& Images() {
    static std::vector<std::unique_ptr<Image>> list;
    return list;
}

Image* Get(ImageHandle h) {
    auto& l = Images();
    if (h < 1 || h > static_cast<int>(l.size())) return nullptr;
    return l[h - 1].get();
}

}  // namespace

ImageHandle LoadImage(std::string_view path) {
    std::string disk = ResolvePath(path);
    SDL_RWops* rw = OpenRegularFileStream(disk);
    if (!rw) return 0;
    // The 1 hands the stream to SDL_image, which closes it even when decoding fails.
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return 0;
    auto img = std::make_unique<Image>();
    img->w = s->w;
    img->h = s->h;
    img->rgb.resize(static_cast<size_t>(s->w) * s->h);
    img->opaque.resize(img->rgb.size());
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            img->rgb[y * s->w + x] = row[x] & 0xFFFFFF;
            // Palette pixels cannot be blended, so alpha is cut in two: 128 and up is drawn, 127
            // and below is left out.
            img->opaque[y * s->w + x] = (row[x] >> 24) >= 128;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    auto& l = Images();
    // Reuses the slot of a freed image, so an old handle may come to name a new picture.
    for (size_t i = 0; i < l.size(); ++i)
        if (!l[i]) {
            l[i] = std::move(img);
            return static_cast<ImageHandle>(i + 1);
        }
    l.push_back(std::move(img));
    return static_cast<ImageHandle>(l.size());
}

void FreeImage(ImageHandle h) {
    if (Get(h)) Images()[h - 1].reset();
}

int ImageWidth(ImageHandle h) { return Get(h) ? Get(h)->w : 0; }
int ImageHeight(ImageHandle h) { return Get(h) ? Get(h)->h : 0; }

void DrawImage(ImageHandle h, int x1, int y1, int x2, int y2) {
    Image* img = Get(h);
    if (!img || img->w == 0 || img->h == 0) return;
    // Corners may come in either order; swapping them does not mirror the picture.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Both corners belong to the target: x1 = 10 and x2 = 19 make 10 columns.
    const int dw = x2 - x1 + 1, dh = y2 - y1 + 1;
    const int sw = ScreenWidth(), sh = ScreenHeight();
    const std::uint8_t* px = ScreenPixels();
    // Only the loop is clipped. Source positions still count from the unclipped x1 and y1, so a
    // picture partly off screen is cut, not squeezed.
    const int xa = std::max(x1, 0), xb = std::min(x2, sw - 1);
    if (xa > xb) return;
    std::vector<std::uint8_t> row;
    // Lives for one call only, so a palette changed between calls is taken into account.
    std::unordered_map<std::uint32_t, int> nearest;  // the palette search is the slow part
    for (int y = std::max(y1, 0); y <= std::min(y2, sh - 1); ++y) {
        // A picture 4 high drawn 8 high takes source row 5 * 4 / 8 = 2 for target row 5. As y - y1
        // is below dh, the result stays below the image height.
        int sy = static_cast<int>(static_cast<long>(y - y1) * img->h / dh);
        // The row starts as what the screen shows now, so skipped transparent pixels are written
        // back unchanged.
        row.assign(px + static_cast<size_t>(y) * sw + xa, px + static_cast<size_t>(y) * sw + xb + 1);
        for (int x = xa; x <= xb; ++x) {
            int sx = static_cast<int>(static_cast<long>(x - x1) * img->w / dw);
            size_t si = static_cast<size_t>(sy) * img->w + sx;
            if (!img->opaque[si]) continue;
            std::uint32_t c = img->rgb[si];
            auto it = nearest.find(c);
            int idx = it != nearest.end() ? it->second
                                          : (nearest[c] = detail::NearestPaletteIndex(c));
            row[x - xa] = static_cast<std::uint8_t>(idx);
        }
        detail::WritePixelRow(xa, y, row.data(), xb - xa + 1);
    }
}

// Reads and decodes the file on every call; for repeated drawing, LoadImage once and DrawImage
// with its handle avoids that.
void DrawPng(std::string_view path, int x1, int y1, int x2, int y2) {
    ImageHandle h = LoadImage(path);
    DrawImage(h, x1, y1, x2, y2);
    FreeImage(h);
}

}  // namespace platform

namespace platform::detail {
// Ends all image handles at once; the next image loaded gets handle 1 again.
void FreeAllImages() { Images().clear(); }
}  // namespace platform::detail
