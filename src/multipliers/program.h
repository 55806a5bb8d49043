// BONUSMRK's step loop: set-up, the marks question, the pass, the unknown-prefix panel or the
// result, and the error screens; a restart runs it again from a fresh state.
#pragma once

namespace multipliers {

void MultiplierApplyMain();

}  // namespace multipliers
