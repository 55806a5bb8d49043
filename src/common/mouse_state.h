// The mouse state in grid cells, as the key-or-click waits read it.
#pragma once

#include "common/screen_context.h"

namespace common {

// Takes at most one mouse event. found = 1 when one was taken and MouseColumn, MouseRow,
// MouseButton1..3 (-1 down, 0 up) and MouseWheel were set from it, else 0 (state unchanged).
// First measures the current font into CellW and CellH, for everything that follows (not in
// the updater, which converts with CellW and CellH as they stand).
void ReadMouseState(ScreenContext& ctx, float& found);
// The same, returning true when an event was taken.
bool ReadMouseState(ScreenContext& ctx);

}  // namespace common
