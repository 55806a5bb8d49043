// The start-up: fonts and window, the settings, the colour preset, the contest in work, the
// multiplier list, the tables, the QSO file and the prefix index.
#pragma once

#include <string>

#include "processing/state.h"

namespace processing {

// "D1", or "E" without its trailing blanks: the categories that keep workstation numbers.
bool IsWorkstationCategory(const std::string& categoryCode);

// A fresh state (the last start's fonts freed, files closed) up to and with the multiplier list.
void ProcessingStartUp(ProcessingState& s);
// The rest, from the menu texts on (also after the multiplier list's error screen).
void ProcessingStartUpRest(ProcessingState& s);

}  // namespace processing
