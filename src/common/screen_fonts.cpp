/*
 * Loads a program's fonts at sizes worked out from one base size and opens the screen on the main
 * font's cell grid. SetupScreenFonts picks a font table by the program in the context's profile,
 * and SetupScreenFontsWith carries it out: settings first, then the fonts, the cell size, the
 * final screen and the window position. The handles and the cell size end up in the shared
 * ScreenContext. Several tables start as a copy of another one and change, add or drop rows, so an
 * edit to NewContestFonts or CabrilloFonts reaches the tables built on them.
 */
#include "common/screen_fonts.h"

#include <cmath>

#include "common/cell_text.h"
#include "common/settings_files.h"
#include "platform/errors.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace common {

// Returns a reference into ctx, so the caller can store a handle through it. A slot without a case
// of its own counts from SlotExtra0 into ExtraFonts; outside its 24 places it throws.
platform::FontHandle& FontSlotRef(ScreenContext& ctx, int slot) {
    switch (slot) {
        case SlotMain: return ctx.MainFont;
        case SlotSmall: return ctx.SmallFont;
        case SlotTitle: return ctx.TitleFont;
        case SlotList: return ctx.ListFont;
        case SlotLabel: return ctx.LabelFont;
        case SlotCallLine: return ctx.CallLineFont;
        case SlotBanner: return ctx.BannerFont;
        case SlotFlag: return ctx.FlagFont;
        case SlotClockSeconds: return ctx.ClockSecondsFont;
        default: break;
    }
    const int n = slot - SlotExtra0;
    if (n < 0 || n >= static_cast<int>(ctx.ExtraFonts.size()))
        throw platform::RunError(platform::err::Overflow, "font slot out of range");
    return ctx.ExtraFonts[n];
}

// The amount taken off grows at each bound, so sizes on both sides can meet: 18 and 19 both give
// 14, and 27 and 28 both give 21.
double SmallFontSize(double base) {
    if (base < 19) return base - 4;
    if (base < 24) return base - 5;
    if (base < 28) return base - 6;
    if (base < 33) return base - 7;
    if (base < 36) return base - 8;
    if (base < 40) return base - 9;
    return base - 10;
}

double MediumFontSize(double base) {
    const int whole = static_cast<int>(RoundEven(base));
    // Whole-number division: a size of 13 to 25 gives 1 and 26 or more gives 0. The test keeps a
    // size that rounds to 0 from dividing by zero. Base 20 thus gives 1 + 27 - 20 * 0.78 = 12.4.
    const int q = whole > 0 ? 25 / whole : 0;
    return q + 27 - (40 - base) * 0.78;
}

// Adds up weighted parts of the base, small and medium sizes and a fixed amount. At base 20 the
// small size is 15, so a small weight of 1 with -3 added gives 12.
double FontSizeOf(const FontSize& size, double base) {
    double v = size.base * base + size.add;
    if (size.small != 0) v += size.small * SmallFontSize(base);
    if (size.medium != 0) v += size.medium * MediumFontSize(base);
    return size.round ? RoundEven(v) : v;
}

FontSetupResult ReadFontSetupSettings(std::string_view defaultFont, double sizeFloor) {
    FontSetupResult r;
    // The floor stands in as the base size when there are no saved font settings.
    r.base = sizeFloor;
    const FontSettings fs = ReadFontSettings();
    if (fs.present) {
        r.base = fs.size;
        r.windowX = fs.x;
        r.windowY = fs.y;
    }
    // A saved size below the floor is raised to it: with floor 15, a saved 12 becomes 15. This
    // must come before the small size is derived.
    if (r.base < sizeFloor) r.base = sizeFloor;
    r.small = SmallFontSize(r.base);
    r.fontName = std::string(defaultFont);
    // A missing or empty choice keeps the program's default font.
    if (auto name = ReadFontChoice(); name && !name->empty()) r.fontName = *name;
    r.fontPath = platform::FindFontFile(r.fontName);
    return r;
}

// The order matters: the fonts must be loaded before the cell can be measured, and the final
// screen is opened with that cell size or with the main font itself. Returns the settings used.
FontSetupResult SetupScreenFontsWith(ScreenContext& ctx, const FontSetupVariant& variant) {
    if (variant.blockClose) platform::BlockClose();
    if (!variant.textScreen) platform::InitScreen(4, 8);  // the temporary 320 x 200 screen
    platform::ShowMousePointer(true);
    FontSetupResult r = ReadFontSetupSettings(variant.defaultFont, variant.sizeFloor);
    for (const FontLoad& f : variant.table) {
        // A row without a file name takes the font chosen in the settings; a named file is used
        // whatever the choice.
        const std::string path = f.file.empty() ? r.fontPath : std::string(f.file);
        FontSlotRef(ctx, f.slot) = platform::LoadFont(path, FontSizeOf(f.size, r.base), f.options);
    }
    // The cell is measured in the main font, so the table has to fill that handle.
    platform::SelectFont(ctx.MainFont);
    GetCellMetrics(ctx, ctx.CellW, ctx.CellH);
    if (variant.textScreen)
        platform::InitTextScreen(ctx.MainFont);
    else
        platform::InitScreen(ctx.CellW, ctx.CellH);
    // Selected once more after the screen is opened, so that drawing starts in the main font.
    platform::SelectFont(ctx.MainFont);
    platform::MoveWindow(r.windowX, r.windowY);
    return r;
}

namespace {
constexpr std::string_view kMono = "monospace";
constexpr std::string_view kLibMono = "fonts\\LiberationMR.ttf";
constexpr std::string_view kCalibri = "fonts\\calibri.ttf";
}  // namespace

FontSetupVariant NewContestFonts() {
    FontSetupVariant v;
    // ExportFonts changes rows 3, 4 and 6 by their index, so a row added or moved here must be
    // followed there.
    v.table = {
        {SlotMain, "", {1, 0, 0, 0}, kMono},
        {SlotExtra0 + kExtraFontLarge, "", {4.0 / 3.0, 0, 0, 0}, kMono},
        {SlotLabel, "", {0, 1, 0, 0}, kMono},
        {SlotExtra0 + kExtraFontMono, kLibMono, {1, 0, 0, -2}, kMono},
        {SlotTitle, kLibMono, {1.25, 0, 0, 0}, kMono},
        {SlotSmall, kCalibri, {0, 2.0 / 3.0, 0, 0}, ""},
        {SlotClockSeconds, kLibMono, {0, 1, 0, -3}, kMono},
    };
    return v;
}

FontSetupVariant BaseDataFonts() {
    FontSetupVariant v = NewContestFonts();
    v.table.push_back({SlotBanner, kCalibri, {3, 0, 0, 0}, ""});
    return v;
}

FontSetupVariant ExportFonts() {
    constexpr std::string_view consolab = "fonts\\consolab.ttf";
    FontSetupVariant v = NewContestFonts();
    // Indexes into the table of NewContestFonts: 3 is the extra mono font, 4 the title and 6 the
    // clock's seconds. Each new row keeps the slot of the one it replaces.
    v.table[3] = {SlotExtra0 + kExtraFontMono, consolab, {0, 1, 0, -3}, kMono};
    v.table[4] = {SlotTitle, consolab, {1.25, 0, 0, 0}, kMono};
    v.table[6] = {SlotClockSeconds, "", {0, 1, 0, 0}, kMono};
    v.table.push_back({SlotBanner, "fonts\\Consola.ttf", {2, 0, 0, 0}, kMono});
    return v;
}

// The five output programs share one layout of ten handles and differ in a few files and sizes
// (S the base size, s the small size).
FontSetupVariant CabrilloFonts() {
    using namespace output_fonts;
    constexpr std::string_view consola = "fonts\\Consola.ttf";
    FontSetupVariant v;
    // One row per slot, which Replace relies on when the tables below change a row.
    v.table = {
        {FontScreen, "", {1, 0, 0, 0}, kMono},
        {FontScreenLarge, "", {4.0 / 3.0, 0, 0, 0}, kMono},
        {FontScreenSmall, "", {0, 1, 0, 0}, kMono},
        {FontMonoTiny, kLibMono, {0, 1, 0, -3}, kMono},
        {FontMonoLarge, kLibMono, {1.25, 0, 0, 0}, kMono},
        {FontMonoDouble, consola, {2, 0, 0, 0}, kMono},
        {FontPropSmall, kCalibri, {0, 2.0 / 3.0, 0, 0}, ""},
        {FontMonoMedium, kLibMono, {1, 0, 0, -2}, kMono},
        {FontMonoSmall, kLibMono, {0, 1, 0, 0}, kMono},
        {FontSymbolSmall, "fonts\\DejaM.ttf", {0, 1, 0, 2}, kMono},
    };
    return v;
}

namespace {

// Puts the load in place of the first row with its slot, or at the end if there is none, so the
// order of loading stays the same. With two rows for one slot, the later one would win when the
// fonts are loaded.
void Replace(FontSetupVariant& v, const FontLoad& load) {
    for (FontLoad& f : v.table)
        if (f.slot == load.slot) {
            f = load;
            return;
        }
    v.table.push_back(load);
}

// A dropped slot is not loaded at all, so its handle in the context stays as it was.
void Drop(FontSetupVariant& v, int slot) {
    std::erase_if(v.table, [slot](const FontLoad& f) { return f.slot == slot; });
}

constexpr std::string_view kConsolab = "fonts\\consolab.ttf";

}  // namespace

FontSetupVariant AdifFonts() {
    using namespace output_fonts;
    FontSetupVariant v = CabrilloFonts();
    Drop(v, FontScreenLarge);
    Replace(v, {FontMonoSmall, kLibMono, {0, 1, 0, -3}, kMono});
    return v;
}

FontSetupVariant SoapboxFonts() {
    using namespace output_fonts;
    FontSetupVariant v = CabrilloFonts();
    Replace(v, {FontMonoLarge, kConsolab, {1.25, 0, 0, 0}, kMono});
    Replace(v, {FontMonoMedium, kConsolab, {1, 0, 0, -2}, kMono});
    Replace(v, {FontMonoSmall, kConsolab, {0, 1, 0, -3}, kMono});
    return v;
}

FontSetupVariant TextLogFonts() {
    using namespace output_fonts;
    FontSetupVariant v = CabrilloFonts();
    Replace(v, {FontMonoTiny, "", {0, 1, 0, 0}, kMono});
    Replace(v, {FontMonoSmall, kLibMono, {0, 1, 0, -2}, kMono});
    return v;
}

FontSetupVariant DupeCheckFonts() {
    using namespace output_fonts;
    // Five rows change and the symbol font goes, which leaves nine of the ten handles.
    FontSetupVariant v = CabrilloFonts();
    Replace(v, {FontScreenLarge, kConsolab, {1.2, 0, 0, 0}, kMono});
    Replace(v, {FontMonoTiny, kConsolab, {0, 1, 0, -3}, kMono});
    Replace(v, {FontMonoLarge, kConsolab, {1.25, 0, 0, 0}, kMono});
    Replace(v, {FontMonoMedium, kConsolab, {1, 0, 0, -2}, kMono});
    Replace(v, {FontMonoSmall, kLibMono, {0, 1, 0, -2}, kMono});
    Drop(v, FontSymbolSmall);
    return v;
}

// Loads the main font alone, at a base size of at least 15. With textScreen set, the set-up skips
// the temporary graphics screen and opens a text screen from the font handle.
FontSetupVariant SingleFont() {
    FontSetupVariant v;
    v.table = {{SlotMain, "", {1, 0, 0, 0}, kMono}};
    v.sizeFloor = 15;
    v.textScreen = true;
    v.blockClose = true;
    return v;
}

FontSetupResult SetupScreenFontSingle(ScreenContext& ctx) {
    return SetupScreenFontsWith(ctx, SingleFont());
}

// A program without a case here gets NewContestFonts. The single-font set-up is not chosen by
// profile; a program calls SetupScreenFontSingle for it.
FontSetupResult SetupScreenFonts(ScreenContext& ctx) {
    switch (ctx.Profile->program) {
        case Program::QUAMTCAB: return SetupScreenFontsWith(ctx, CabrilloFonts());
        case Program::QUAMADIF: return SetupScreenFontsWith(ctx, AdifFonts());
        case Program::Quamsumm: return SetupScreenFontsWith(ctx, SoapboxFonts());
        case Program::QUAMTLOG: return SetupScreenFontsWith(ctx, TextLogFonts());
        case Program::DUPESCAN: return SetupScreenFontsWith(ctx, DupeCheckFonts());
        case Program::QUAMWIJZ: return SetupScreenFontsWith(ctx, BaseDataFonts());
        case Program::EXPTQUAM:
        case Program::Quamupd1: return SetupScreenFontsWith(ctx, ExportFonts());
        default: return SetupScreenFontsWith(ctx, NewContestFonts());
    }
}

}  // namespace common
