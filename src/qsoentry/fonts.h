// The QSO entry program's window and font set-up and its two colour presets (palette entry 5,
// the body, kept in temp\Kleurnrc; palette entry 6, the panels, in temp\Kleurnrz).
#pragma once

#include "common/screen_fonts.h"
#include "platform/font.h"

namespace qsoentry {

struct EntryState;

common::FontSetupVariant EntryFonts();
void SetupScreenFontsEntry(EntryState& s);

// One of the program's further handles.
platform::FontHandle Font(EntryState& s, int which);
// Selects a handle (0: FontScreen).
void Select(EntryState& s, int which);
void SelectScreenFont(EntryState& s);

// Steps the preset ColourSchemeSelector names: 0 the body, 1 the panels; other values nothing.
void CycleColourSchemeEntry(EntryState& s);

}  // namespace qsoentry
