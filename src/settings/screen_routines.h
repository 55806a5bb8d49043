// The small routines every screen of the settings program uses.
#pragma once

#include <string_view>

#include "settings/settings_state.h"

namespace settings {

// Rows 2 to 24 in solid colour fg (full blocks in fg on bg); the colours stay, the cursor ends on
// row 25, column 1.
void ClearBodyRows(SettingsState& st, int fg, int bg);

// The help line on row 25; the cursor stays behind the text.
void ShowHelpLineSettings(SettingsState& st, std::string_view text);

// The top-bar clock (hh:mm at column 73, the seconds smaller at column 78).
void ShowTopBarClockSettings(SettingsState& st);

// Today's top-bar date text, shortened to `length` characters when length > 0.
void PrintTopBar(SettingsState& st, int length);

}  // namespace settings
