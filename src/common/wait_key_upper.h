// WaitKeyUpper: the key wait of the new-contest program's messages (the export program carries
// the same). A member of the key-or-click wait engine that does not read the mouse.
#pragma once

#include <string>

#include "common/screen_context.h"

namespace common {

// Waits for one key with the top-bar clock running and hands it back in upper case (an
// extended key comes back unchanged); the text cursor is put back and hidden, foreground 7
// (7 on 0 in the export program).
void WaitKeyUpper(ScreenContext& ctx, std::string& key);

}  // namespace common
