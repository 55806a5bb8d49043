// Morse code: the one table of the suite, and the station call in Morse, the decoration several
// programs print on row 24 of their screens.
#pragma once

#include <string>
#include <string_view>

namespace common {

// The elements of one character, '.' for a dot and '-' for a dash: A-Z, 0-9, "/", "?", ","
// as the international code has them, and "." as the end-of-work signal (there is no full
// stop). Any other character (lower case, blank, other signs) has none: "".
std::string_view MorsePattern(char c);

// Pattern of one character of the call: dots are code page 437 byte 250, dashes "-".
// Only A-Z, 0-9 and "/" have one; any other character (lower case, blank, signs) has none.
std::string CallsignToMorse(char c);

// Each character's pattern followed by one blank, trailing blanks removed.
std::string MorseLine(std::string_view call);

}  // namespace common
