/*
 * Opens TrueType fonts through SDL_ttf and turns CP437 bytes into solid glyph masks, each rendered
 * on first use and kept with its font. All state sits in one shared Fonts object, where a handle
 * is a list index plus one. A font other than the built-in one borrows characters it lacks from a
 * fallback of the same size. Measuring goes through ActiveFont, which brings in the built-in font
 * when nothing valid is selected. FreeAllFonts has to run before SDL_ttf is shut down, because it
 * still closes fonts through it.
 */
#include "platform/font.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/env.h"
#include "platform/fileops.h"
#include "platform/font_cache.h"
#include "platform/paths.h"
#include "platform/sdl_file.h"

namespace platform {

namespace {

constexpr const char* kBuiltinPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// ttf is closed by FreeFont or FreeAllFonts, as there is no destructor to do it. glyphs is indexed
// by the CP437 byte; a null entry has not been rendered yet.
struct Font {
    TTF_Font* ttf = nullptr;
    TTF_Font* fallback = nullptr;  // DejaVu Sans Mono at the same size (owned by Fonts)
    double size = 0;
    int height = 0, ascent = 0, cellW = 0;
    bool isBuiltin = false;
    std::unique_ptr<detail::Glyph> glyphs[256];
};

// A freed font leaves a null entry in list, so the handles of the others do not shift.
struct Fonts {
    std::vector<std::unique_ptr<Font>> list;  // handle = index + 1
    std::map<long, TTF_Font*> fallbacks;     // by size in 1/72 px
    std::map<long, FontHandle> builtins;
    FontHandle current = 0;
};

Fonts& F() {
    static Fonts f;
    return f;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "fonts: %s\n", TTF_GetError());
        return false;
    }
    return true;
}

// Fractional sizes: FreeType scales by size x dpi / 72, so a point size of 72 x size at 1 dpi
// gives the size in pixels to 1/72 of a pixel, where a whole point size would round it away.
long SizeKey(double size) { return std::lround(size * 72.0); }

TTF_Font* OpenAt(const std::string& path, double size) {
    if (!EnsureTtf()) return nullptr;
    long key = SizeKey(size);
    // Holds the size to at least one pixel: 0.5 gives a key of 36, raised to 72. A size of 10.5
    // gives 756, which at 1 dpi is 10.5 pixels.
    if (key < 72) key = 72;
    SDL_RWops* rw = OpenRegularFileStream(path);
    if (!rw) return nullptr;
    // The first 1 hands the stream to SDL_ttf, which closes it with the font or when opening
    // fails; it must not be closed here.
    TTF_Font* f = TTF_OpenFontDPIRW(rw, 1, static_cast<int>(key), 1, 1);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_MONO);
    return f;
}

// Fonts of the same size share one fallback, so FreeFont leaves it open. A failed open is stored
// as null and not tried again until FreeAllFonts.
TTF_Font* FallbackAt(double size) {
    auto& fb = F().fallbacks;
    long key = SizeKey(size);
    auto it = fb.find(key);
    if (it != fb.end()) return it->second;
    TTF_Font* f = OpenAt(kBuiltinPath, size);
    fb[key] = f;
    return f;
}

// Gives null for 0, a number out of range and a freed slot; the callers rest on this for their
// handle checks.
Font* Get(FontHandle h) {
    auto& list = F().list;
    if (h < 1 || h > static_cast<int>(list.size())) return nullptr;
    return list[h - 1].get();
}

// Takes over ttf. The built-in font gets no fallback, since that would be the same file. The first
// free slot is reused, so a handle must not be kept past FreeFont: its number may then name
// another font.
FontHandle Register(TTF_Font* ttf, double size, bool builtin) {
    auto font = std::make_unique<Font>();
    font->ttf = ttf;
    font->size = size;
    font->isBuiltin = builtin;
    font->fallback = builtin ? nullptr : FallbackAt(size);
    font->height = TTF_FontHeight(ttf);
    font->ascent = TTF_FontAscent(ttf);
    int w = 0, h = 0;
    TTF_SizeUTF8(ttf, "W", &w, &h);
    font->cellW = w;
    auto& list = F().list;
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]) {
            list[i] = std::move(font);
            return static_cast<FontHandle>(i + 1);
        }
    list.push_back(std::move(font));
    return static_cast<FontHandle>(list.size());
}

void RenderInto(detail::Glyph& g, TTF_Font* ttf, char32_t cp, int yShift) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(ttf, cp, &minx, &maxx, &miny, &maxy, &advance);
    g.advance = advance;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderGlyph32_Solid(ttf, cp, white);
    // The advance is already set, so a character without a picture still moves the pen; its mask
    // stays empty.
    if (!s) return;
    SDL_LockSurface(s);
    g.w = s->w;
    g.h = s->h;
    g.dx = minx < 0 ? minx : 0;  // the surface starts left of the pen for an overhang
    g.dy = yShift;
    g.mask.assign(static_cast<size_t>(g.w) * g.h, 0);
    // A solid surface has one byte per pixel, 0 for background. Its rows lie pitch bytes apart,
    // while the mask is packed at w per row.
    const auto* px = static_cast<const std::uint8_t*>(s->pixels);
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x) g.mask[y * g.w + x] = px[y * s->pitch + x] ? 1 : 0;
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

}  // namespace

namespace detail {

FontHandle ActiveFont() {
    if (Get(F().current)) return F().current;
    F().current = BuiltinFont(16);
    return F().current;
}

// The reference holds until the font is freed; loading more fonts does not move it, as each glyph
// is allocated on its own. An unknown handle gets a shared empty glyph with advance 0.
const Glyph& GlyphOf(FontHandle h, unsigned char c) {
    static Glyph empty;
    Font* f = Get(h);
    if (!f) return empty;
    auto& slot = f->glyphs[c];
    if (slot) return *slot;
    slot = std::make_unique<Glyph>();
    char32_t cp = c == 0 ? U' ' : Cp437ToUnicode(c);
    if (c == 0xFF) cp = U' ';  // non-breaking space draws as a blank
    if (TTF_GlyphIsProvided32(f->ttf, cp) || !f->fallback) {
        RenderInto(*slot, f->ttf, cp, 0);
    } else {
        // Borrow the glyph with its baseline on ours; keep this font's advance for monospace
        // grids where the fallback is wider or narrower.
        int shift = f->ascent - TTF_FontAscent(f->fallback);
        RenderInto(*slot, f->fallback, cp, shift);
        int ownAdvance = 0, a = 0, b = 0, d = 0, e = 0;
        if (TTF_GlyphMetrics32(f->ttf, U'W', &a, &b, &d, &e, &ownAdvance) == 0 &&
            TTF_FontFaceIsFixedWidth(f->ttf))
            slot->advance = ownAdvance;
    }
    return *slot;
}

// Without a font the cell measures 8 by 16, here and in CellWidthOf, rather than 0.
int LineHeight(FontHandle h) {
    Font* f = Get(h);
    return f ? f->height : 16;
}

int CellWidthOf(FontHandle h) {
    Font* f = Get(h);
    return f ? f->cellW : 8;
}

// Fallbacks are closed from their own map, once each, because several fonts may point to the same
// one. Every handle and glyph reference ends here, and numbering starts again at 1.
void FreeAllFonts() {
    auto& fs = F();
    for (auto& f : fs.list)
        if (f && f->ttf) TTF_CloseFont(f->ttf);
    fs.list.clear();
    for (auto& [k, f] : fs.fallbacks)
        if (f) TTF_CloseFont(f);
    fs.fallbacks.clear();
    fs.builtins.clear();
    fs.current = 0;
}

}  // namespace detail

// Callers asking for the same size share one handle. A missing font file ends the program, since
// this is the font the others fall back on.
FontHandle BuiltinFont(double size) {
    auto& b = F().builtins;
    long key = SizeKey(size);
    auto it = b.find(key);
    if (it != b.end() && Get(it->second)) return it->second;
    TTF_Font* ttf = OpenAt(kBuiltinPath, size);
    if (!ttf) {
        std::fprintf(stderr, "fonts: the built-in font %s is missing\n", kBuiltinPath);
        std::abort();
    }
    FontHandle h = Register(ttf, size, true);
    b[key] = h;
    return h;
}

FontHandle LoadFont(std::string_view path, double size, std::string_view /*options*/) {
    // Written as a negation so that NaN is caught too, along with 0, negative sizes and fractions
    // below 1.
    if (!(size >= 1)) size = 16;
    std::string disk = ResolvePath(path);
    TTF_Font* ttf = OpenAt(disk, size);
    if (!ttf) {
        std::fprintf(stderr, "fonts: %s could not be loaded; the built-in font stands in\n",
                     disk.c_str());
        // Opened anew and registered as an ordinary font, so the caller can free it without
        // touching the shared built-in handle.
        ttf = OpenAt(kBuiltinPath, size);
        // BuiltinFont may still hold a handle of this size from earlier; if not, it ends the
        // program.
        if (!ttf) return BuiltinFont(size);
    }
    // Glyphs are always drawn solid, so "monospace" and "dontblend" need nothing further.
    return Register(ttf, size, false);
}

void FreeFont(FontHandle h) {
    Font* f = Get(h);
    // Built-in fonts stay, because BuiltinFont gives the same handle to every caller of that size.
    if (!f || f->isBuiltin) return;
    TTF_CloseFont(f->ttf);
    F().list[h - 1].reset();
    if (F().current == h) F().current = 0;
}

void SelectFont(FontHandle h) {
    // An unknown handle leaves the selection as it was.
    if (Get(h)) F().current = h;
}

FontHandle CurrentFont() { return detail::ActiveFont(); }

// Adds up the advances without kerning. Measuring also renders and keeps the glyphs not used
// before.
int TextWidth(std::string_view text) {
    FontHandle h = detail::ActiveFont();
    int w = 0;
    for (unsigned char c : text) w += detail::GlyphOf(h, c).advance;
    return w;
}

int FontHeight() { return detail::LineHeight(detail::ActiveFont()); }
int FontCellWidth() { return detail::CellWidthOf(detail::ActiveFont()); }
int FontCellHeight() { return detail::LineHeight(detail::ActiveFont()); }

std::string FindFontFile(std::string_view name) {
    std::string own = "Fonts\\" + std::string(name);
    if (FileExists(own)) return own;
    // This path is returned without a look at whether the file exists.
    return GetEnv("SYSTEMROOT") + "\\Fonts\\" + std::string(name);
}

bool FontCoversCp437(FontHandle h, std::string_view bytes) {
    Font* f = Get(h);
    if (!f) return false;
    for (unsigned char c : bytes) {
        // These bytes are drawn as blanks, so a missing glyph for them does not count.
        if (c == 0 || c == 0x20 || c == 0xFF) continue;
        char32_t cp = Cp437ToUnicode(c);
        bool own = TTF_GlyphIsProvided32(f->ttf, cp);
        bool fb = f->fallback && TTF_GlyphIsProvided32(f->fallback, cp);
        if (!own && !fb) return false;
    }
    return true;
}

}  // namespace platform
