// The footer with the society's age: " 74 jaar ORMIX".
#pragma once

#include <string>

#include "common/screen_context.h"

namespace common {

// Whole years since 20 October 1945 on the given day (going up on 20 October itself).
int SocietyAgeYears(int year, int month, int day);
// The footer text for that day: the years with a leading blank, " jaar", " ORMIX".
std::string SocietyAgeText(int year, int month, int day);

// Prints today's footer at a grid position in SmallFont, colours 12 on 0, keeping the
// background; afterwards MainFont, fill mode, colours 12 on 0.
void ShowSocietyAge(ScreenContext& ctx, float row, float column);
// The copies without a position (text log, new-contest and base-data programs) print at the
// program's fixed position.
void ShowSocietyAge(ScreenContext& ctx);

}  // namespace common
