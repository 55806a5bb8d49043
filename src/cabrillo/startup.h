// The start-up, in the stages whose failures lead to different screens: reading the settings,
// contest, soapbox, code lists and address; the multiplier list; the claimed score; the QSO file
// and the top bar.
#pragma once

#include "cabrillo/state.h"

namespace cabrillo {

// Only at program start: the window is hidden, its close button claimed, then shown.
void FirstStart(CabrilloState& s);
// Fresh start up to the address (the state is reset first; fonts, palette, colour preset,
// title, data folder, contest, soapbox, index file, version flag, category text, club name,
// address). Brings the base-data handler and then the general handler into force.
void StartupRead(CabrilloState& s);
// Reads "MPL\Muinfo.ZMT" (at most 700 entries) under the multiplier-list handler.
void LoadMultiplierList(CabrilloState& s);
// Valid QSOs times multiplier QSOs of the QSO file as it is now.
void CountClaimedScore(CabrilloState& s);
// Opens the QSO file for the menu, makes the date text and draws the top bar.
void OpenQsoFileAndTopBar(CabrilloState& s);

// The version flag as "temp\Cabversi" holds it; 0 when the file is missing or unreadable.
int16_t ReadVersionFlag();
// The top bar on row 1 and the help line "QUAM - Verwerk programma".
void DrawTopBar(CabrilloState& s);

}  // namespace cabrillo
