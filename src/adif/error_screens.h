// The ADIF program's three failure screens.
#pragma once

#include "adif/state.h"

namespace adif {

// Werkfile.ini (or the data folder setting) missing or without a QSO file name, or no index
// file: the texts on the background panels, a key, the end.
[[noreturn]] void NoBaseDataScreenAdif(AdifState& s);
// The multiplier list cannot be read through: every file closed, no phase in force, the
// screen and a key; the start-up goes on behind it.
void MultiplierFileErrorScreenAdif(AdifState& s);
// Any other failure: the message panel, a key, the end. An output file is never left half
// written: it is replaced only when complete.
[[noreturn]] void AdifErrorScreen(AdifState& s);

}  // namespace adif
