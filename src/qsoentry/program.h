// The QSO entry program's step loop: one Step value names the block that runs next, and one
// catch hands run-time errors to the handler in force.
#pragma once

#include <optional>

#include "qsoentry/state.h"

namespace qsoentry {

// Runs until the program ends (by starting another program or on one of its end screens).
[[noreturn]] void RunEntryProgram();

// Where the handler in force goes with an error number; nothing when no handler is in force.
std::optional<Step> StepAfterError(EntryState& s, int number, const std::string& failedFile = {});

}  // namespace qsoentry
