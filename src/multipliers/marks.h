// The question before multiplier numbers already in the log are replaced.
#pragma once

#include "multipliers/state.h"

namespace multipliers {

// Step::Assign when no QSO holds a number (0 counts as none, 1000 as one) or the user answers
// "J"; "@" ends the program; any other answer returns to the log processing program.
Step CheckExistingMarks(MultiplierState& s);

}  // namespace multipliers
