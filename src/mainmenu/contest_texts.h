// Small texts the main menu builds from the contest in work and from contest info files.
#pragma once

#include <string>

namespace mainmenu {

// The QSO file name: ".QLG" appended when no "." stands at position 4 or later.
std::string QsoFileName(const std::string& dataFileName);

// ddmmyy as "dd.mm.yyyy " (main screen: the 1900s only for year digits above 90).
std::string ContestDateText(const std::string& ddmmyy);
// ddmmyy as "dd.mm.yyyy" (contest list: the 1900s for year digits above 80).
std::string ListDateText(const std::string& ddmmyy);

// Trailing blanks removed.
std::string TrimRight(std::string s);

}  // namespace mainmenu
