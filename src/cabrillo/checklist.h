// The base-data checklist: the call, category, contest date and address as read at start-up,
// with the way into the base-data program.
#pragma once

#include "cabrillo/state.h"

namespace cabrillo {

// Starts QUAMWIJZ with "TCAB" on "B" or "b" (or a double click on "[B]"); otherwise the next
// step is a fresh start.
Step CheckBaseDataScreen(CabrilloState& s);

}  // namespace cabrillo
