// Numbers as the programs read and write them.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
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

// The one checked step from a number (as read from a file) to an integer: a cast of a value
// outside the target's range is undefined, so every reader goes through here. The whole number
// of `value` (nearest, a half to the even neighbour; or cut toward zero) when it lies in
// lo..hi; empty for anything else, NaN and infinities included. Each reader turns an empty
// result into its own bad value (a default, a skipped entry, its error).
enum class Rounding { Nearest, TowardZero };
std::optional<int64_t> WholeNumber(double value, int64_t lo, int64_t hi,
                                   Rounding rounding = Rounding::Nearest);
template <std::integral T>
std::optional<T> WholeNumber(double value, Rounding rounding = Rounding::Nearest) {
    auto v = WholeNumber(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), rounding);
    if (!v) return std::nullopt;
    return static_cast<T>(*v);
}
// For counts and keys a reader caps: the whole number cut into lo..hi (NaN gives lo).
int64_t ClampedWhole(double value, int64_t lo, int64_t hi, Rounding rounding = Rounding::Nearest);

// Conversions into the classic integer widths: nearest whole number, a half to the even
// neighbour (as RoundHalfEven of screen.h); a value that does not fit raises RunError 6.
int16_t CInt(double value);
int32_t CLng(double value);
// Into a single-precision real; a value beyond its range raises RunError 6.
float CSng(double value);

// Upper case of the bytes a to z only (other bytes, CP437 letters included, stay).
std::string UpperCase(std::string_view text);

}  // namespace platform
