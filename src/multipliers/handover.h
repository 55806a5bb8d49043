// The way back to the log processing program.
#pragma once

#include "multipliers/state.h"

namespace multipliers {

// Blanks the help line, closes all files, drops the error handler and starts "QUAMverw.exe";
// a missing program gets the run time's own report (53).
[[noreturn]] void ReturnToProcessing(MultiplierState& s);

}  // namespace multipliers
