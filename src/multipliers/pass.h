// The marking run: the prefix list is read whole, then the log is rewritten once, under its
// lock, with every multiplier number given again by the rule (assignment.h) on the records as
// they are at that moment, so QSOs stored meanwhile elsewhere are kept and marked too.
#pragma once

#include "multipliers/state.h"

namespace multipliers {

// A rewrite refused because the log changed between taking its identity and the lock is
// tried again on the log as it is then, this many times in all.
inline constexpr int kRewriteAttempts = 3;

// The progress panel, the rewrite, the work file. Step::UnknownPanel when some calls got the
// SpecialMultiplier, else Step::Result.
Step AssignMultipliers(MultiplierState& s);

// The panel that sends the user to "QSO GEMERKT", then back to log processing.
[[noreturn]] void ShowUnknownPrefixPanel(MultiplierState& s);

}  // namespace multipliers
