/*
 * Finds characters in a fixed table of Morse patterns and builds the printable line of a call from
 * them. MorseLine passes each character to CallsignToMorse, which drops what a call cannot hold
 * and swaps the dots of MorsePattern for the screen's.
 */
#include "common/morse.h"

#include <array>
#include <utility>

namespace common {

std::string_view MorsePattern(char c) {
    // Static, and filled with string literals, so the returned view stays valid after the call.
    static const std::array<std::pair<char, const char*>, 40> table{{
        {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},   {'D', "-.."},    {'E', "."},
        {'F', "..-."},  {'G', "--."},   {'H', "...."},   {'I', ".."},     {'J', ".---"},
        {'K', "-.-"},   {'L', ".-.."},  {'M', "--"},     {'N', "-."},     {'O', "---"},
        {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},    {'S', "..."},    {'T', "-"},
        {'U', "..-"},   {'V', "...-"},  {'W', ".--"},    {'X', "-..-"},   {'Y', "-.--"},
        {'Z', "--.."},  {'0', "-----"}, {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
        {'4', "....-"}, {'5', "....."}, {'6', "-...."},  {'7', "--..."},  {'8', "---.."},
        {'9', "----."}, {'/', "-..-."}, {'?', "..--.."}, {',', "--..--"}, {'.', "...-.-"},
    }};
    for (const auto& [ch, pattern] : table)
        if (ch == c) return pattern;
    return {};
}

std::string CallsignToMorse(char c) {
    // A call holds letters, digits and "/" only; the signs of the sender's table stay off it.
    const bool callCharacter =
        (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
    // Needed because MorsePattern also knows "?", "," and ".", which would otherwise get through.
    if (!callCharacter) return {};
    std::string out;
    for (char e : MorsePattern(c)) out += (e == '.') ? '\xFA' : '-';  // the screen's dot
    return out;
}

std::string MorseLine(std::string_view call) {
    std::string line;
    // A character without a pattern still adds its blank: "A B" gives the two patterns with two
    // blanks between them.
    for (char c : call) line += CallsignToMorse(c) + " ";
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace common
