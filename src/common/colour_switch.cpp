/*
 * Applies a stored screen colour at start-up and steps it on request, in an RGB and an EGA form. A
 * switch reads the variant's file, computes the next scheme, stores it and sets the palette entry.
 * CycleColourScheme picks the form from the running program's profile, and a click on the heart
 * arrives there too. The file carries the choice from one switch to the next; variants that start
 * from the program preset also keep it in the context.
 */
#include "common/colour_preset.h"

#include <algorithm>
#include <cmath>

#include "common/mouse_state.h"
#include "common/mouse_waits.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/screen.h"

namespace common {

namespace {

// A scheme file can hold numbers outside a colour channel: 300 becomes 255 and -5 becomes 0.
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
    // Kept in the context too, so a later switch can go on from it when the file gives no scheme.
    if (variant.start == PresetStart::ProgramPreset) ctx.ColourPreset = scheme->preset;
    return scheme;
}

ColourScheme CycleColourSchemeWith(ScreenContext& ctx, const ColourSchemeVariant& variant) {
    ColourScheme current;  // colour 0, 0, 0 and preset 0 when there is no file
    if (variant.start == PresetStart::ProgramPreset) current.preset = ctx.ColourPreset;
    // The file wins over the program preset. With neither, stepping starts from 0 and the first
    // switch shows preset 1.
    if (auto read = ReadColourSchemeFile(variant.file)) current = *read;
    if (variant.wholeNumberPreset) current.preset = WholePreset(current.preset);

    const ColourScheme next = StepColourScheme(current);
    // Written before the palette changes: if the write throws, the colour shown and
    // ctx.ColourPreset stay as they were.
    WriteColourSchemeFile(variant.file, next, variant.wholeNumberPreset);
    SetEntry(variant.paletteEntry, next.colour);
    if (variant.start == PresetStart::ProgramPreset) ctx.ColourPreset = next.preset;
    return next;
}

void CycleColourScheme(ScreenContext& ctx) {
    const ColourSchemeVariant* v = ctx.Profile->colour;
    // Without a colour variant, or with a read-only profile, neither file nor palette is touched.
    if (!v || ctx.Profile->colourReadOnly) return;
    if (v->form == ColourFileForm::Ega)
        CycleEgaColourSchemeWith(*v);
    else
        CycleColourSchemeWith(ctx, *v);
}

// --- EGA form --------------------------------------------------------------------------

void SetEgaStartPalette(const ColourSchemeVariant& variant) {
    platform::SetEgaPalette(1, 8);
    platform::SetEgaPalette(variant.paletteEntry, variant.egaDefault);
}

bool ApplyEgaColourSchemeFile(const ColourSchemeVariant& variant) {
    auto scheme = ReadEgaColourSchemeFile(variant.file);
    if (!scheme) return false;
    platform::SetEgaPalette(variant.paletteEntry, scheme->colour);
    return true;
}

EgaColourScheme CycleEgaColourSchemeWith(const ColourSchemeVariant& variant) {
    // Without a usable file the first switch goes to step 1, which is colour 16.
    EgaColourScheme current;
    if (auto read = ReadEgaColourSchemeFile(variant.file)) current = *read;
    const EgaColourScheme next = StepEgaColourScheme(current);
    platform::SetEgaPalette(variant.paletteEntry, next.colour);
    try {
        platform::WriteWholeFile(variant.file, EgaColourSchemeLine(next));
    } catch (const platform::RunError&) {
        // A missing temp folder or a full disk: the colour shows, only the choice is not kept.
    }
    return next;
}

void CycleColourSchemeEga(ScreenContext& ctx) { CycleColourScheme(ctx); }

void ColourSwitchHotspotHeart(ScreenContext& ctx, float& eventFlag) {
    eventFlag = 0;
    // With no event waiting the heart is not redrawn and keeps its last colours.
    if (!ReadMouseState(ctx)) return;
    eventFlag = 1;
    const std::string heart = std::string(" ") + '\x03' + " ";
    if (ctx.MouseRow == 1 && ctx.MouseColumn >= 68 && ctx.MouseColumn <= 71) {
        platform::SetColour(14, 4);
        platform::Locate(1, 68);
        platform::Print(heart);
        if (ctx.MouseButton1 != 0) {
            int clicked = 0;
            MouseClicked(ctx, clicked);
            // The heart is already lit at this point, so a switch changes only the palette and
            // file, not the printed text.
            if (clicked) CycleColourSchemeEga(ctx);
        }
        return;
    }
    // Any event off the spot prints the heart in its resting colours, whether or not it was lit.
    platform::SetColour(3, 0);
    platform::Locate(1, 68);
    platform::Print(heart);
}

}  // namespace common
