/*
 * Describes the fonts of the multiplier program as a table and hands it to the common set-up,
 * which fills the screen context.
 */
#include "multipliers/fonts.h"

#include "multipliers/state.h"

namespace multipliers {

common::FontSetupVariant MultiplierFonts() {
    using namespace common;
    constexpr std::string_view mono = "monospace";
    constexpr std::string_view libMono = "fonts\\LiberationMR.ttf";
    constexpr std::string_view libItalic = "Fonts\\Liberationmi.ttf";
    FontSetupVariant v;
    // Each row holds a slot, a font file (empty for the chosen font), four size figures and a
    // fallback style. The figures are factors for the base, reduced and medium sizes, then an
    // amount to add: at base 24, {1, 0, 0, -2} gives 22 and {1.25, 0, 0, 0} gives 30.
    v.table = {
        {SlotMain, "", {1, 0, 0, 0}, mono},
        {SlotExtra0 + kFontLarger, "", {4.0 / 3.0, 0, 0, 0}, mono},
        {SlotExtra0 + kFontReduced, "", {0, 1, 0, 0}, mono},
        {SlotExtra0 + kFontMedium, "", {0, 0, 1, 0}, mono},
        {SlotLabel, libMono, {1, 0, 0, -2}, mono},
        {SlotExtra0 + kFontLargeLabel, libMono, {1.25, 0, 0, 0}, mono},
        {SlotTitle, "fonts\\Consola.ttf", {2, 0, 0, 0}, mono},
        {SlotSmall, "fonts\\calibri.ttf", {0, 2.0 / 3.0, 0, 0}, ""},
        {SlotClockSeconds, libMono, {0, 1, 0, -3}, mono},
        {SlotExtra0 + kFontItalic, libItalic, {1, 0, 0, 0}, mono},
        {SlotExtra0 + kFontItalicSmall, libItalic, {0, 0.75, 0, 0}, mono},
        {SlotExtra0 + kFontLargeLabel2, libMono, {1.25, 0, 0, 0}, mono},
        {SlotExtra0 + kFontSmallLabel, libMono, {0, 1, 0, -2}, mono},
    };
    return v;
}

common::FontSetupResult SetupScreenFontsEntry(common::ScreenContext& ctx) {
    return common::SetupScreenFontsWith(ctx, MultiplierFonts());
}

}  // namespace multipliers
