// The fresh start: everything the outputs need is read anew and the title row drawn.
#pragma once

#include "textlog/state.h"

namespace textlog {

// The state reset, fonts, palette, colour preset and title; the data folder and contest (what
// Werkfile.ini lacks stays empty), the contest manager's address, the multiplier names, the
// sort file, the soapbox text and the QSO file (read-only; a missing one reads as empty). A
// missing data folder setting, address, list or sort folder raises.
void StartupRead(TextLogState& s);

}  // namespace textlog
