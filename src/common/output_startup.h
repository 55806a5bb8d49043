// What the start-ups of the output programs (Cabrillo, ADIF, text log) share: the window taken
// over once, the screen with its fonts, palette, colour preset and title at every fresh start,
// and the contest in work read as far as it can be.
#pragma once

#include <string>
#include <string_view>

#include "common/base_data.h"
#include "common/screen_context.h"

namespace common {

// Only at program start: the window hidden, the pointer shown, the close button taken over (it
// never ends the program), the window shown again.
void ClaimWindowOutput();

// The program's fonts and screen (SetupScreenFonts), the palette entries the output programs
// set, the colour preset of the program's profile (a file that cannot be read leaves the
// colour as it is) and the window title.
void SetupOutputScreen(ScreenContext& ctx, std::string_view title);

// The data folder setting (with "\" appended) and the contest in work. What cannot be read
// stays empty, and a Werkfile.ini that breaks off leaves the fields after it empty; all files
// are closed afterwards.
void ReadContestInWork(std::string& dataFolder, ContestBaseData& contest);

}  // namespace common
