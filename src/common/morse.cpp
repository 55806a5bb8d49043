#include "common/morse.h"

#include <array>
#include <utility>

namespace common {

std::string CallsignToMorse(char c) {
    // Written with '.' for readability; the screen's dot is byte 250.
    static const std::array<std::pair<char, const char*>, 37> table{{
        {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},
        {'F', "..-."},  {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},
        {'K', "-.-"},   {'L', ".-.."},  {'M', "--"},    {'N', "-."},    {'O', "---"},
        {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},   {'S', "..."},   {'T', "-"},
        {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},  {'Y', "-.--"},
        {'Z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
        {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."},
        {'9', "----."}, {'/', "-..-."},
    }};
    for (const auto& [ch, pattern] : table) {
        if (ch != c) continue;
        std::string out;
        for (const char* p = pattern; *p; ++p) out += (*p == '.') ? '\xFA' : '-';
        return out;
    }
    return {};
}

std::string MorseLine(std::string_view call) {
    std::string line;
    for (char c : call) line += CallsignToMorse(c) + " ";
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace common
