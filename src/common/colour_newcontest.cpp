/*
 * Hands the shared switch engine one fixed variant per program and drops the scheme it returns.
 */
#include "common/colour_newcontest.h"

#include "common/colour_preset.h"

namespace common {

void CycleColourSchemeNewContest(ScreenContext& ctx) {
    CycleColourSchemeWith(ctx, colour_files::NewContest);
}

void CycleColourSchemeBaseData(ScreenContext& ctx) {
    CycleColourSchemeWith(ctx, colour_files::BaseData);
}

}  // namespace common
