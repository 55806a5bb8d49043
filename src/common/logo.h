// The society logos that the programs' screens show.
#pragma once

#include "common/screen_context.h"

namespace common {

// A logo file of the program folder stretched over a rectangle whose corner and size are given
// in grid cells (left and top counted from 0); a missing file is skipped without a message.
void DrawLogo(const ScreenContext& ctx, const char* file, double left, double top, double width,
              double height);

}  // namespace common
