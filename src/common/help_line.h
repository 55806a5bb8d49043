// The help line on row 25: "[ESC]Terug" shows "ESC" in colour 3 and "Terug" in colour 7,
// centred on what is visible.
#pragma once

#include <string_view>

#include "common/screen_context.h"

namespace common {

// Start column of the visible text: 41 - (L - 2n) / 2, halves to even (n = number of "[").
int HelpLineStartColumn(std::string_view text);

// Clears row 25 in 7 on 0 and writes the text; what follows depends on the program
// (HelpLineEnd in its profile).
void ShowHelpLine(ScreenContext& ctx, std::string_view text);
// The same with an ending of the caller's choice (for programs' own help-line members).
void ShowHelpLineWith(ScreenContext& ctx, std::string_view text, HelpLineEnd end);

}  // namespace common
