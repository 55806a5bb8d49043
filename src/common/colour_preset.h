// Colour presets of the screen body: 21 fixed colours stepped through by a key or a click, the
// choice kept per program in a ColourSchemeFile in "temp" (one line: red, green, blue, preset).
// One engine serves every member of the switch family; a member is a ColourSchemeVariant.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/screen_context.h"

namespace common {

struct Rgb {
    int red = 0, green = 0, blue = 0;
};
inline constexpr int ColourPresetCount = 21;
// Preset 0 to 20.
Rgb ColourPreset(int preset);

// The contents of a ColourSchemeFile.
struct ColourScheme {
    Rgb colour;
    double preset = 0;
};

// One line in the print-zone layout (red, green, blue in 14-column zones, the preset, CR LF).
std::string ColourSchemeLine(const ColourScheme& scheme, bool wholeNumberPreset = false);
// A scheme file is one line of numbers; a larger file is damaged and is not read (no scheme).
inline constexpr int64_t ColourSchemeFileMaxBytes = 4 << 10;
// Four numbers separated by blanks or commas; nothing when the text does not hold four.
std::optional<ColourScheme> ParseColourScheme(const std::string& text);

// Reads the file; nothing when it is missing, cannot be read or does not hold four numbers.
std::optional<ColourScheme> ReadColourSchemeFile(std::string_view file);
// Writes it anew (the whole file replaced at once).
void WriteColourSchemeFile(std::string_view file, const ColourScheme& scheme,
                           bool wholeNumberPreset = false);

// The next preset after a scheme: preset + 1, above 20 back to 0; a stepped number that is not
// one of the whole numbers 0..20 keeps the scheme's own colour.
ColourScheme StepColourScheme(const ColourScheme& current);

// Start-up: when the variant's file holds a scheme, sets its palette entry to that colour and
// returns it (programs with a program-wide preset also take ctx.ColourPreset from it); otherwise
// the start colours stay and nothing is returned.
std::optional<ColourScheme> ApplyColourSchemeFile(ScreenContext& ctx,
                                                  const ColourSchemeVariant& variant);

// The switch engine: read the file (or start from 0 / the program-wide preset), step, write the
// file, set the palette entry. Returns the new scheme.
ColourScheme CycleColourSchemeWith(ScreenContext& ctx, const ColourSchemeVariant& variant);

// The switch of the running program (its profile's file): log processing, main menu, settings,
// and the EGA form of the two list editors.
void CycleColourScheme(ScreenContext& ctx);

// --- EGA form (the prefix index and province list editors) ---------------------------------
// One line of three numbers in print zones: the EGA colour number (0..63) last set in palette
// entry 5, a constant 1, and the step of the 17-colour table that gave it (single precision;
// a step that is no whole number 0..16 keeps the colour it came with).

inline constexpr int EgaStepCount = 17;
// The EGA colour number of step 0..16.
int EgaStepColour(int step);

struct EgaColourScheme {
    int colour = 0;
    int constant = 0;
    float step = 0;
};
std::string EgaColourSchemeLine(const EgaColourScheme& scheme);
// Nothing unless the text holds three numbers (that fit their types).
std::optional<EgaColourScheme> ParseEgaColourScheme(const std::string& text);
// Nothing when the file is missing, cannot be read or holds no scheme.
std::optional<EgaColourScheme> ReadEgaColourSchemeFile(std::string_view file);
// Step + 1, above 16 back to 0; a whole step 0..16 takes its table colour and the constant 1.
EgaColourScheme StepEgaColourScheme(const EgaColourScheme& current);

// Start-up of a list editor: palette entry 1 shows EGA 8, the body colour the variant's default.
void SetEgaStartPalette(const ColourSchemeVariant& variant);
// Sets the body colour from the variant's file when it holds a scheme; otherwise the palette
// entry keeps its colour. Returns whether the file was used.
bool ApplyEgaColourSchemeFile(const ColourSchemeVariant& variant);
// The EGA switch: the file (or colour 0, step 0 without a usable one) stepped, the body colour
// set, then the file written. A file that cannot be written only loses the choice: the colour
// is already showing and the program goes on.
EgaColourScheme CycleEgaColourSchemeWith(const ColourSchemeVariant& variant);
// The switch of the running list editor (its profile's file).
void CycleColourSchemeEga(ScreenContext& ctx);

// The heart at row 1, columns 68-70 of the list editors, and their mouse reader. Takes at most
// one mouse event into the context's mouse state (eventFlag 1; 0 and the state unchanged when
// none was waiting), lights the heart while the pointer is on row 1, columns 68-71, and a double
// click there steps the colour. Leaves the cursor and colours where the heart's print left them.
void ColourSwitchHotspotHeart(ScreenContext& ctx, float& eventFlag);

}  // namespace common
