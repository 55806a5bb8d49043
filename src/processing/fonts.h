// The processing program's fonts: the screen font and fourteen further handles in sizes derived
// from the base size. The handles sit in the screen context:
//   FontBase = MainFont, FontDejaSmall = LabelFont, FontLibBaseMinus = CallLineFont,
//   FontCalibriHuge = BannerFont, FontCalibriSmall = SmallFont (the society-age line),
//   FontLibSmallMinus3 = ClockSecondsFont, FontLibLargeSecond = TitleFont,
//   FontLibSmallMinus2 = FlagFont, FontDejaSmallPlus = ListFont, the rest ExtraFonts below.
#pragma once

#include "common/screen_fonts.h"
#include "processing/state.h"

namespace processing {

inline constexpr int kFontBaseLarge = 0;
inline constexpr int kFontLibLarge = 1;
inline constexpr int kFontLibItalic = 2;
inline constexpr int kFontLibItalicSmall = 3;
inline constexpr int kFontLibBoldSmall = 4;
inline constexpr int kFontLibSmallPlus2 = 5;

common::FontSetupVariant ProcessingFonts();

// Fonts, screen and window place (SetupScreenFontsProcessing).
void SetupScreenFontsProcessing(ProcessingState& s);
// Frees every handle the set-up loaded (before a restart makes a fresh state).
void FreeProcessingFonts(common::ScreenContext& ctx);

// A handle of ExtraFonts by its constant above.
platform::FontHandle ExtraFont(const ProcessingState& s, int which);

}  // namespace processing
