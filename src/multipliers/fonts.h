// The multiplier program's font set-up: its table of font handles on the shared engine.
#pragma once

#include "common/screen_fonts.h"

namespace multipliers {

// Handles as they sit in the context: MainFont the chosen font at the base size, LabelFont
// LiberationMR at base - 2, TitleFont Consola at twice the base, SmallFont calibri (the
// society-age line), ClockSecondsFont LiberationMR at reduced - 3, the rest in ExtraFonts
// (kFont... in state.h).
common::FontSetupVariant MultiplierFonts();
common::FontSetupResult SetupScreenFontsEntry(common::ScreenContext& ctx);

}  // namespace multipliers
