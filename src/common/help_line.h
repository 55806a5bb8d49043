// The help line on row 25: "[ESC]Terug" shows "ESC" in colour 3 and "Terug" in colour 7,
// centred on what is visible.
#pragma once

#include <string_view>

#include "common/screen_context.h"

namespace common {

// The markup a help text may carry. Markup characters are not shown; each sets the colour of
// what follows.
enum class HelpLineMarkup {
    // "[" foreground 3, "]" foreground 7. Centred as if every "[" had a partner "]".
    Brackets,
    // "[" 3, "]" 7, "}" 15, "{" 11, "~" 8, each on 0. Centred on the characters that are not
    // markup (the QSO entry program and the updater).
    FiveColours,
};

// Start column of the visible text: 41 - (L - hidden) / 2, halves to even (Brackets: hidden is
// twice the number of "["; FiveColours: the number of markup characters).
int HelpLineStartColumn(std::string_view text, HelpLineMarkup markup = HelpLineMarkup::Brackets);

// Clears row 25 in 7 on 0 and writes the text; what follows depends on the program
// (HelpLineEnd in its profile).
void ShowHelpLine(ScreenContext& ctx, std::string_view text);
// The same with an ending and markup of the caller's choice (for programs' own help lines).
void ShowHelpLineWith(ScreenContext& ctx, std::string_view text, HelpLineEnd end,
                      HelpLineMarkup markup = HelpLineMarkup::Brackets);

// The QSO entry program's help line: five markup colours, cursor to row 2, column 1.
void ShowHelpLineEntry(ScreenContext& ctx, std::string_view text);
// The updater's: five markup colours; the cursor stays behind the text and the colours as the
// last markup character set them.
void ShowHelpLineUpdater(ScreenContext& ctx, std::string_view text);

}  // namespace common
