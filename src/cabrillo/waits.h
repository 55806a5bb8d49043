// The key-or-click wait of the check and error screens, a member of the common wait family:
// mode "BASIS" adds the "[B]" label and the back arrow of the checklist, "CHECK" the "[O]" label
// and the back arrow of the overwrite question; every mode has the colour heart, and a double
// click anywhere else gives ESC. Keys come back as typed.
#pragma once

#include <string>

#include "common/key_click_wait.h"

namespace cabrillo {

// The screens' spots: a label of three cells that shows 14 on 4 under the pointer and gives
// `key` on a double click (the back arrows give ESC), and the colour heart of row 2.
common::HotSpot LabelSpotCabrillo(int row, int columnFirst, int columnLast, int column,
                                  const std::string& label, int fg, int bg, const std::string& key);
common::HotSpot BackArrowSpot(int row, int columnFirst, int columnLast, int column, int fg, int bg);
common::HotSpot HeartSpot(common::ScreenContext& ctx);
// A wait of the program's screens: every queued mouse event, key before mouse, keys as typed.
common::KeyClickVariant ScreenWaitVariant();

common::KeyClickVariant CabrilloKeyClickVariant(common::ScreenContext& ctx, const std::string& mode);
// keyText: in, the mode word; out, the key string (never empty).
void WaitKeyOrClickCabrillo(common::ScreenContext& ctx, std::string& keyText);

}  // namespace cabrillo
