#include "common/colour_preset.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace common {

namespace {

int Channel(int v) { return std::clamp(v, 0, 255); }

void SetEntry(int entry, const Rgb& c) {
    platform::SetPalette(entry, Channel(c.red), Channel(c.green), Channel(c.blue));
}

// The base-data program keeps the preset in a 16-bit whole number (halves to even).
double WholePreset(double preset) { return std::clamp(std::nearbyint(preset), -32768.0, 32767.0); }

}  // namespace

std::optional<ColourScheme> ApplyColourSchemeFile(ScreenContext& ctx,
                                                  const ColourSchemeVariant& variant) {
    auto scheme = ReadColourSchemeFile(variant.file);
    if (!scheme) return std::nullopt;
    if (variant.wholeNumberPreset) scheme->preset = WholePreset(scheme->preset);
    SetEntry(variant.paletteEntry, scheme->colour);
    if (variant.start == PresetStart::ProgramPreset) ctx.ColourPreset = scheme->preset;
    return scheme;
}

ColourScheme CycleColourSchemeWith(ScreenContext& ctx, const ColourSchemeVariant& variant) {
    ColourScheme current;  // colour 0, 0, 0 and preset 0 when there is no file
    if (variant.start == PresetStart::ProgramPreset) current.preset = ctx.ColourPreset;
    if (auto read = ReadColourSchemeFile(variant.file)) current = *read;
    if (variant.wholeNumberPreset) current.preset = WholePreset(current.preset);

    const ColourScheme next = StepColourScheme(current);
    WriteColourSchemeFile(variant.file, next, variant.wholeNumberPreset);
    SetEntry(variant.paletteEntry, next.colour);
    if (variant.start == PresetStart::ProgramPreset) ctx.ColourPreset = next.preset;
    return next;
}

void CycleColourScheme(ScreenContext& ctx) {
    if (ctx.Profile->colour && !ctx.Profile->colourReadOnly)
        CycleColourSchemeWith(ctx, *ctx.Profile->colour);
}

}  // namespace common
