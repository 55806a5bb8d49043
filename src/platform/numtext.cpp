/*
 * Converts between text and numbers and narrows reals to integers without an undefined cast. Val
 * reads text leniently and yields 0 where no finite number results, while the Str family formats
 * and NumberText adds a trailing blank to its result. WholeNumber is the checked narrowing behind
 * CInt and CLng, which turn its empty result into an overflow error; ClampedWhole pulls the value
 * into the range instead.
 */
#include "platform/numtext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/errors.h"

namespace platform {

double Val(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    // The longest beginning that forms a number.
    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++], ++digits;
    }
    // A sign or point alone, as in "-.", is not a number.
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // D is rewritten as E, the form strtod knows. The exponent is built apart and joined only
        // if it has digits, so "3E+" reads as 3.
        std::string exp = "E";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        size_t expDigits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') exp += s[j++], ++expDigits;
        if (expDigits > 0) num += exp;
    }
    double v = std::strtod(num.c_str(), nullptr);
    // An exponent too large, as in "1E999", makes strtod return infinity, which becomes 0 here.
    return std::isfinite(v) ? v : 0;
}

std::string Str(int64_t value) {
    std::string digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}

std::string Str(double value) {
    if (!std::isfinite(value)) return value < 0 ? "-1.#INF" : " 1.#INF";
    // Negative zero also compares equal to 0, so it never prints as "-0".
    if (value == 0) return " 0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.7G", value);
    std::string s = buf;
    // The sign comes off first so that the leading zero is found in negative values too: "-0.5"
    // becomes "0.5", then ".5", then "-.5".
    bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);  // ".5", not "0.5"
    return (negative ? "-" : " ") + s;
}

std::string Str(float value) { return Str(static_cast<double>(value)); }

std::string NumberText(int64_t value) { return Str(value) + " "; }
std::string NumberText(double value) { return Str(value) + " "; }

// Halves to even is the default rounding mode.
static double Rounded(double value, Rounding rounding) {
    return rounding == Rounding::Nearest ? std::nearbyint(value) : std::trunc(value);
}

std::optional<int64_t> WholeNumber(double value, int64_t lo, int64_t hi, Rounding rounding) {
    const double r = Rounded(value, rounding);
    // Both tests fail for NaN; 2^63 is the first double past the int64 range.
    if (!(r >= static_cast<double>(lo)) || !(r < 0x1p63)) return std::nullopt;
    const auto whole = static_cast<int64_t>(r);
    // The bounds are compared again as integers because converting them to double can round them:
    // a `lo` of 2^53 + 1 becomes 2^53, so r = 2^53 passes the test above and is refused here.
    if (whole < lo || whole > hi) return std::nullopt;
    return whole;
}

int64_t ClampedWhole(double value, int64_t lo, int64_t hi, Rounding rounding) {
    if (std::isnan(value)) return lo;
    // Infinities survive the rounding and end at `lo` or `hi` in the two tests below, before any
    // cast.
    const double r = Rounded(value, rounding);
    if (r <= static_cast<double>(lo)) return lo;
    if (r >= static_cast<double>(hi)) return hi;
    return std::clamp(static_cast<int64_t>(r), lo, hi);  // r lies strictly inside the int64 range
}

int16_t CInt(double value) {
    // The range is checked after rounding: 32767.4 gives 32767, but 32767.5 rounds to 32768 and
    // throws.
    if (auto v = WholeNumber<int16_t>(value)) return *v;
    throw RunError(err::Overflow);
}

int32_t CLng(double value) {
    if (auto v = WholeNumber<int32_t>(value)) return *v;
    throw RunError(err::Overflow);
}

float CSng(double value) {
    // NaN passes through as NaN; infinity fails the comparison and throws.
    if (std::isnan(value) || std::fabs(value) <= std::numeric_limits<float>::max())
        return static_cast<float>(value);
    throw RunError(err::Overflow);
}

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace platform
