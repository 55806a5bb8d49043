// The score of the log: QSOs and multiplier QSOs per band, the points, and the continents and
// zones worked; the result screen, the zone screens and the printed result "temp\Result".
#pragma once

#include "processing/state.h"

namespace processing {

// Count-only (the main screen): the counts and points, nothing drawn, no index read. Otherwise
// also the zones, then the result screen and where its keys lead.
void ComputeResult(ProcessingState& s, bool countOnly);

}  // namespace processing
