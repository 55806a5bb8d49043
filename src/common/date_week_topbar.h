// The Dutch date with week number of the settings program's top bar: "Di 15 Dec 2026.Wk 51".
// The new-contest, base-data, export and province list programs show it without the week
// part: "Di 15 Dec 2026".
#pragma once

#include <string>

#include "common/dutch_date.h"

namespace common {

enum class TopBarWeek { Shown, Left };

// The text for a given date.
std::string DutchDateWeekTopBarText(const DateParts& date, TopBarWeek week = TopBarWeek::Shown);

// Today's text; whatever `text` held is replaced.
void FormatDutchDateWeekTopBar(std::string& text, TopBarWeek week = TopBarWeek::Shown);

}  // namespace common
