// Screens the output programs (Cabrillo, ADIF, text log) share: the top bar with today's date
// and the program's title, and the texts of the two start-up failures the Cabrillo and ADIF
// programs name (no Werkfile.ini, no multiplier list). The programs draw their own background
// before, and wait for their own key after.
#pragma once

#include <string>
#include <string_view>

#include "common/screen_context.h"

namespace common {

// Help line "QUAM - Verwerk programma"; row 1 in 7 on 0 with the date text from column 2 and
// the title centred in green.
void DrawOutputTopBar(ScreenContext& ctx, const std::string& dateText, std::string_view title);

// Row 1 in fg on bg: today's date (FormatDutchDate into dateText) and a centred title.
void DrawErrorTitleBar(ScreenContext& ctx, std::string& dateText, int fg, int bg, std::string_view title);

// "QUAM Verwerk. Foutmelding": Werkfile.ini is missing or names no QSO file. Row 1, the box
// and its texts, the help line.
void ShowNoBaseDataTexts(ScreenContext& ctx, std::string& dateText);
// "MULTI - PREF lijst niet aanwezig.": the screen cleared, row 1, the box and its texts, the
// help line.
void ShowMultiplierListMissing(ScreenContext& ctx, std::string& dateText);

// The message that an output was saved in Files: the help line "Elke toets", the message panel,
// " Gegevens opgeslagen in QUAM FILES map " centred on titleRow in titleFg on 0, the last 41
// characters of the Files folder's path in the given font at row 13, column 28, and " Naam is "
// with the name in capitals at row 15, column 31.
void ShowSavedInFiles(ScreenContext& ctx, const std::string& programFolder, const std::string& name,
                      int titleRow, int titleFg, int folderFont);

}  // namespace common
