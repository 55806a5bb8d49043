// The station call in Morse for the header line of the main menu's screens.
#pragma once

#include <string>

namespace mainmenu {

// Pattern of one character of the call: dots are code page 437 byte 250, dashes "-".
// A character outside the table (lower case, blank, other signs) has no pattern.
std::string CallsignToMorseMainMenu(char c);

// Each character's pattern followed by one blank, trailing blanks removed.
std::string MorseLine(const std::string& call);

}  // namespace mainmenu
