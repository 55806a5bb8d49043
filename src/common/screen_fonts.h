// The font and window set-up: one engine that reads the per-PC font settings, loads a program's
// table of font handles in sizes derived from one base size, measures the grid cell, makes the
// 80 x 25 cell screen and moves the window to its saved place. A member of the family is its
// handle table (FontSetupVariant).
//
// Adding a member: write a function returning its FontSetupVariant (see NewContestFonts) and a
// named entry point that calls SetupScreenFontsWith with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/screen_context.h"
#include "platform/font.h"

namespace common {

// Where a loaded handle is kept in the screen context.
enum FontSlot : int {
    SlotMain = 0,      // ctx.MainFont, the grid font
    SlotSmall,         // ctx.SmallFont (the society-age footer)
    SlotTitle,         // ctx.TitleFont
    SlotList,          // ctx.ListFont
    SlotLabel,         // ctx.LabelFont
    SlotCallLine,      // ctx.CallLineFont
    SlotBanner,        // ctx.BannerFont
    SlotFlag,          // ctx.FlagFont
    SlotClockSeconds,  // ctx.ClockSecondsFont (the top-bar clock's seconds)
    SlotExtra0 = 100,  // ctx.ExtraFonts[n] is slot SlotExtra0 + n
};
platform::FontHandle& FontSlotRef(ScreenContext& ctx, int slot);

// A size in points: base x B + small x S + medium x M + add, optionally rounded to a whole number
// (half to even). Fractions are otherwise handed to the font loader as they are.
struct FontSize {
    double base = 0;
    double small = 0;
    double medium = 0;
    double add = 0;
    bool round = false;
};

struct FontLoad {
    int slot = SlotMain;
    std::string_view file;  // a program path such as "fonts\\LiberationMR.ttf"; "" = chosen font
    FontSize size;
    std::string_view options;  // "monospace", "dontblend" or ""
};

struct FontSetupVariant {
    std::vector<FontLoad> table;  // loaded in this order; the first row with slot SlotMain
                                  // (the chosen font at the base size) gives the cell
    // The chosen font while Inifiles\fontkeus.ini names none.
    std::string_view defaultFont = "Lucon.ttf";
    double sizeFloor = 16;      // a stored size below this is raised to it
    bool textScreen = false;    // the plain 16-colour text screen of MainFont (list editors)
    bool blockClose = false;    // the close button is taken over and never ends the program
};

// The small size of a base size (base - 4 below 19 ... base - 10 from 40 on).
double SmallFontSize(double base);
// The medium size: (25 \ base) + 27 - (40 - base) x 0.78, the base taken to a whole number
// for the integer division.
double MediumFontSize(double base);
double FontSizeOf(const FontSize& size, double base);

// What the set-up read and derived (for callers that show or keep it).
struct FontSetupResult {
    double base = 16;
    double small = 12;
    int windowX = 10, windowY = 10;
    std::string fontName;  // the chosen font's file name
    std::string fontPath;  // where it was looked up
};

// The settings the set-up reads: Inifiles\Fontnr.ini (size text, x, y; size below the floor
// becomes the floor; missing: the floor at 10, 10) and Inifiles\fontkeus.ini (font name;
// missing: defaultFont).
FontSetupResult ReadFontSetupSettings(std::string_view defaultFont = "Lucon.ttf",
                                      double sizeFloor = 16);

// The engine: temporary screen, mouse pointer shown, settings read, handles loaded in table
// order, cell measured into CellW and CellH with MainFont, screen of 80 x CellW by 25 x CellH
// made with MainFont selected, window moved to the saved place.
FontSetupResult SetupScreenFontsWith(ScreenContext& ctx, const FontSetupVariant& variant);

// --- Members -----------------------------------------------------------------------------

// Handles of the new-contest family as they sit in the context:
//   FontMain = MainFont, FontSmall = LabelFont, FontMonoLarge = TitleFont, FontTiny = SmallFont,
//   FontMonoSmall = ClockSecondsFont, FontHuge = BannerFont, FontLarge = ExtraFonts[0],
//   FontMono = ExtraFonts[1].
inline constexpr int kExtraFontLarge = 0;
inline constexpr int kExtraFontMono = 1;

FontSetupVariant NewContestFonts();  // QUAMSTRT
FontSetupVariant BaseDataFonts();    // QUAMWIJZ: also FontHuge
FontSetupVariant ExportFonts();      // EXPTQUAM and Quamupd1
// The list editors (INDEXEN, REGIOLST): one font, at least 15 points, on the text screen.
FontSetupVariant SingleFont();
FontSetupResult SetupScreenFontSingle(ScreenContext& ctx);

// Handles of the output-program family (Cabrillo, ADIF, soapbox, text log, duplicate check) as
// they sit in the context. FontMonoTiny also draws the top-bar clock's seconds and FontPropSmall
// the society-age footer; FontMonoLarge is the title font.
namespace output_fonts {
inline constexpr int FontScreen = SlotMain;
inline constexpr int FontMonoTiny = SlotClockSeconds;
inline constexpr int FontPropSmall = SlotSmall;
inline constexpr int FontMonoLarge = SlotTitle;
inline constexpr int FontScreenLarge = SlotExtra0 + 2;
inline constexpr int FontScreenSmall = SlotExtra0 + 3;
inline constexpr int FontMonoDouble = SlotExtra0 + 4;
inline constexpr int FontMonoMedium = SlotExtra0 + 5;
inline constexpr int FontMonoSmall = SlotExtra0 + 6;
inline constexpr int FontSymbolSmall = SlotExtra0 + 7;
}  // namespace output_fonts

// Sizes are handed on unrounded (S + S/3 at 16 is 21.33).
FontSetupVariant CabrilloFonts();   // QUAMTCAB
FontSetupVariant AdifFonts();       // QUAMADIF: no FontScreenLarge, FontMonoSmall at s - 3
FontSetupVariant SoapboxFonts();    // Quamsumm: consolab for the large, medium and small monos
FontSetupVariant TextLogFonts();    // QUAMTLOG: FontMonoTiny is the chosen font at s
FontSetupVariant DupeCheckFonts();  // DUPESCAN: consolab, no FontSymbolSmall

// SetupScreenFonts of the running program (QUAMSTRT, QUAMWIJZ, EXPTQUAM, Quamupd1 and the five
// output programs above, by the context's profile).
FontSetupResult SetupScreenFonts(ScreenContext& ctx);

}  // namespace common
