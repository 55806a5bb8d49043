// Making the duplicates invalid or deleting them: the question, the backup in Files and the one
// rewrite of the log under its lock.
#pragma once

#include "dupecheck/state.h"

namespace dupecheck {

// Asks again for s.removal; "J" goes on to the removal, any other key back to the count screen.
Step ConfirmDuplicateRemoval(DupCheckState& s);

// The backup "Files\<log name>" and the pass as one rewrite of the log (RemoveFromLog), unless
// that backup would be the log itself; then the result screen and the way back.
Step RemoveDuplicates(DupCheckState& s);

}  // namespace dupecheck
