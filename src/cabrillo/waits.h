// The key-or-click wait of the check and error screens, a member of the common wait family:
// mode "BASIS" adds the "[B]" label and the back arrow of the checklist, "CHECK" the "[O]" label
// and the back arrow of the overwrite question; every mode has the colour heart, and a double
// click anywhere else gives ESC. Keys come back as typed.
#pragma once

#include <string>

#include "common/key_click_wait.h"

namespace cabrillo {

common::KeyClickVariant CabrilloKeyClickVariant(common::ScreenContext& ctx, const std::string& mode);
// keyText: in, the mode word; out, the key string (never empty).
void WaitKeyOrClickCabrillo(common::ScreenContext& ctx, std::string& keyText);

}  // namespace cabrillo
