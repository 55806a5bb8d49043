/*
 * Draws the parts the settings screens share: the solid body, the help line and the top bar. The
 * help line and clock pass straight on to the common routines with the context held in st.
 */
#include "settings/screen_routines.h"

#include <string>

#include "common/clock_bar.h"
#include "common/date_week_topbar.h"
#include "common/help_line.h"
#include "platform/screen.h"

namespace settings {

void ClearBodyRows(SettingsState&, int fg, int bg) {
    platform::SetColour(fg, bg);
    platform::Locate(1, 1);
    const std::string blocks(80, '\xDB');
    for (int row = 2; row <= 24; ++row) {
        platform::Locate(row, 1);
        platform::PrintLine(blocks);
    }
}

void ShowHelpLineSettings(SettingsState& st, std::string_view text) {
    common::ShowHelpLine(st.ctx, text);
}

void ShowTopBarClockSettings(SettingsState& st) { common::ShowTopBarClock(st.ctx); }

void PrintTopBar(SettingsState&, int length) {
    platform::SetColour(7, 0);
    platform::Locate(1, 1);
    // Blanks all of row 1, the clock's columns from 73 on included, so the clock has to be drawn
    // after this.
    platform::Print(std::string(80, ' '));
    std::string date;
    common::FormatDutchDateWeekTopBar(date);
    // A length of 0 or less keeps the whole date; a longer text loses its right-hand end.
    if (length > 0 && static_cast<int>(date.size()) > length) date.resize(length);
    platform::Locate(1, 2);
    platform::Print(date);
}

}  // namespace settings
