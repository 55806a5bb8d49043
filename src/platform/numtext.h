// Numbers as the programs read and write them.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The numeric value of a text: blanks, tabs and line feeds are ignored; the longest beginning
// that forms a number is read (sign, digits, a decimal point, an exponent introduced by E or D);
// anything else gives 0. "3D2" -> 300, " 15 " -> 15, "25AB" -> 25, "A" -> 0.
double Val(std::string_view text);

// Number texts. Str: a blank for a value of 0 or more, else "-", then the digits, no trailing
// blank (" 16", "-4", " .5", " 1.234568E+07"). Reals are given with at most 7 significant digits;
// whole numbers of integer type with all their digits.
std::string Str(int64_t value);
std::string Str(double value);
std::string Str(float value);
template <std::integral T>
std::string Str(T value) { return Str(static_cast<int64_t>(value)); }
// As printed into a file or on screen as an item: Str plus one trailing blank (" 16 ", "-4 ").
std::string NumberText(int64_t value);
std::string NumberText(double value);
template <std::integral T>
std::string NumberText(T value) { return NumberText(static_cast<int64_t>(value)); }

// Conversions into the classic integer widths: nearest whole number, a half to the even
// neighbour (as RoundHalfEven of screen.h); a value that does not fit raises RunError 6.
int16_t CInt(double value);
int32_t CLng(double value);

// Upper case of the bytes a to z only (other bytes, CP437 letters included, stay).
std::string UpperCase(std::string_view text);

}  // namespace platform
