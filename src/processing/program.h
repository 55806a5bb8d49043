// LogProcessingMain: the step loop of the log processing program, with one catch that hands an
// error to the handling in force.
#pragma once

#include "processing/state.h"

namespace processing {

void LogProcessingMain(ProcessingState& s);

}  // namespace processing
