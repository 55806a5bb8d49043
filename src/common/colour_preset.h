// Colour presets of the screen body: 21 fixed colours stepped through by a key or a click, the
// choice kept per program in a ColourSchemeFile in "temp" (one line: red, green, blue, preset).
// One engine serves every member of the switch family; a member is a ColourSchemeVariant.
#pragma once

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

// The switch of the running program (its profile's file): log processing, main menu, settings.
void CycleColourScheme(ScreenContext& ctx);

}  // namespace common
