// The start-up, in the stages whose failures lead to different screens: the screen, settings,
// contest and index file; the multiplier list; the QSO file and the heading.
#pragma once

#include "adif/state.h"

namespace adif {

// Only at program start: the window is hidden, its close button claimed, then shown.
void FirstStart(AdifState& s);
// The fresh start up to the index file: the state reset, fonts, palette, colour preset, title,
// data folder and contest (what cannot be read stays empty). Without a QSO file name it ends
// on the base-data screen. The set-up phase covers the file-name call and the index file.
void StartupRead(AdifState& s);
// Reads "MPL\Muinfo.ZMT" through (at most 700 entries) in the multiplier-list phase.
void CheckMultiplierList(AdifState& s);
// Opens the QSO file (read-only), makes the date text and draws the heading.
void OpenQsoFileAndHeading(AdifState& s);
// The index file made empty again (after the multiplier-list screen closed every file).
void ResetIndexFile(AdifState& s);

}  // namespace adif
