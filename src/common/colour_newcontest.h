// The colour-preset switches of the new-contest and base-data change programs: members of the
// common switch engine, both keeping "temp\Kleurnrn", so the two programs step one sequence.
#pragma once

#include "common/screen_context.h"

namespace common {

// Steps palette entry 5 to the next preset and stores it (the preset held as a real number).
void CycleColourSchemeNewContest(ScreenContext& ctx);
// The same file; the preset is read as a whole number.
void CycleColourSchemeBaseData(ScreenContext& ctx);

}  // namespace common
