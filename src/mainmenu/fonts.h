// The main menu's window: its member of the font set-up family.
#pragma once

#include "common/screen_fonts.h"
#include "mainmenu/state.h"

namespace mainmenu {

// The main menu's further handles, kept in the context's extra slots.
inline constexpr int kLargeTitleFont = 0;
inline constexpr int kContestNameFont = 1;
inline constexpr int kItalicFont = 2;
inline constexpr int kDescriptionFont = 3;

inline platform::FontHandle LargeTitleFont(const MainMenuState& s) { return s.ctx.ExtraFonts[kLargeTitleFont]; }
inline platform::FontHandle ContestNameFont(const MainMenuState& s) { return s.ctx.ExtraFonts[kContestNameFont]; }
inline platform::FontHandle ItalicFont(const MainMenuState& s) { return s.ctx.ExtraFonts[kItalicFont]; }
inline platform::FontHandle DescriptionFont(const MainMenuState& s) { return s.ctx.ExtraFonts[kDescriptionFont]; }

common::FontSetupVariant MainMenuFonts();

void SetupScreenFontsMainMenu(MainMenuState& s);

}  // namespace mainmenu
