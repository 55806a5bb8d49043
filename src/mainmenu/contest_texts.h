// Small texts the main menu builds from the contest in work and from contest info files.
#pragma once

#include <string>

#include "common/screen_context.h"

namespace mainmenu {

// The QSO file name: ".QLG" appended when no "." stands at position 4 or later.
std::string QsoFileName(const std::string& dataFileName);

// ddmmyy as "dd.mm.yyyy " (main screen: the 1900s only for year digits above 90).
std::string ContestDateText(const std::string& ddmmyy);
// ddmmyy as "dd.mm.yyyy" (contest list: the 1900s for year digits above 80).
std::string ListDateText(const std::string& ddmmyy);

// The coming contest's weekend: "13 en 14 februari 2021" and its Saturday as ddmmyy, for a
// PC date "mm-dd-yyyy".
struct ContestWeekend {
    std::string banner;
    std::string saturday;
};
ContestWeekend ComputeContestWeekend(common::ScreenContext& ctx, const std::string& today);

// Trailing blanks removed.
std::string TrimRight(std::string s);

}  // namespace mainmenu
