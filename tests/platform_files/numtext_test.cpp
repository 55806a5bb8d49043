/*
 * Checks the conversions of platform/numtext.h from text to number, from number to text and from
 * double to whole number. Most tests walk a table of inputs and expected results and print the
 * input or text of a row that fails. CInt, CLng and CSng raise run error 6 for a value out of
 * range, while WholeNumber answers with an empty optional and ClampedWhole with the nearer bound.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/numtext.h"
#include "scratch.h"

using namespace platform;

// Blanks and tabs are skipped even between digits, so "1 2" reads as 12. D marks an exponent as E
// does: "3D2" is 300. An exponent without digits is dropped ("12E+" gives 12), and text without a
// number gives 0, not an error.
TEST(NumericValue, LongestBeginningThatFormsANumber) {
    struct Case { const char* text; double value; } cases[] = {
        {"3D2", 300}, {" 15 ", 15}, {"25AB", 25}, {"A", 0}, {"", 0}, {"-4", -4},
        {"+7", 7}, {"1.5E1", 15}, {"2e-1", 0.2}, {".5", 0.5}, {"1 2", 12}, {"\t1200", 1200},
        {"12E", 12}, {"12E+", 12}, {"-", 0}, {".", 0}, {"1.2.3", 1.2}, {"0012", 12},
    };
    for (auto c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

// Seven digits are kept: 1234567.0 stays plain, while 12345678.0 needs eight and turns into
// 1.234568E+07. Integers are exempt from that limit. NumberText is Str plus one blank behind.
TEST(NumberTexts, BlankForTheSignAndSevenDigitReals) {
    struct Case { std::string got, want; } cases[] = {
        {Str(16), " 16"}, {Str(-4), "-4"}, {Str(0), " 0"},
        {NumberText(16), " 16 "}, {NumberText(-4), "-4 "},
        {Str(INT64_C(123456789012)), " 123456789012"},  // scores keep every digit
        {Str(0.5), " .5"}, {Str(-0.25), "-.25"}, {Str(1.0 / 3), " .3333333"},
        {Str(2.0 / 3), " .6666667"}, {Str(1234567.0), " 1234567"}, {Str(12345678.0), " 1.234568E+07"},
        {Str(1e-5), " 1E-05"}, {Str(300.0), " 300"}, {Str(0.1f), " .1"}, {Str(0.0), " 0"},
        {NumberText(2.5), " 2.5 "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The range counts after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and
// raises 6.
TEST(IntegerConversion, HalvesToEvenAndOverflowRaises6) {
    struct Case { double in; int16_t out; } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.4999, 0}, {32767.4, 32767}};
    for (auto c : cases) EXPECT_EQ(CInt(c.in), c.out) << c.in;
    EXPECT_RUN_ERROR(CInt(32767.5), 6);
    EXPECT_RUN_ERROR(CInt(-40000), 6);
    EXPECT_EQ(CLng(70000.5), 70000);
    EXPECT_RUN_ERROR(CLng(3e9), 6);
    EXPECT_EQ(UpperCase("pa3abc \x82z"), "PA3ABC \x82Z");  // CP437 letters stay
    // NaN compares false with any bound, so a plain "below or above" check would let it through.
    EXPECT_RUN_ERROR(CInt(std::nan("")), 6);
    EXPECT_RUN_ERROR(CSng(1e39), 6);
    EXPECT_EQ(CSng(-2.5), -2.5f);
}

// Numbers from damaged files never reach a cast out of range: nothing outside the target comes
// back, NaN and infinities included; the clamped form cuts to the bounds.
TEST(IntegerConversion, CheckedWholeNumbersOfDamagedFiles) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    struct Case {
        double in;
        std::optional<int64_t> whole;  // WholeNumber(in, -500, 500)
        int64_t clamped;               // ClampedWhole(in, 0, 500, TowardZero)
    } cases[] = {
        {1e10, std::nullopt, 500}, {-1e10, std::nullopt, 0}, {nan, std::nullopt, 0},
        {inf, std::nullopt, 500}, {-inf, std::nullopt, 0}, {1e300, std::nullopt, 500},
        {Val("99999999999999999999999999"), std::nullopt, 500}, {Val("   "), 0, 0},
        {Val(" 12 "), 12, 12}, {499.6, 500, 499}, {500.5, 500, 500}, {-500.5, -500, 0},
        {-0.7, -1, 0}, {9.2233720368547758e18, std::nullopt, 500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WholeNumber(c.in, -500, 500), c.whole) << c.in;
        EXPECT_EQ(ClampedWhole(c.in, 0, 500, Rounding::TowardZero), c.clamped) << c.in;
    }
    EXPECT_EQ(WholeNumber<int16_t>(32767.4), int16_t{32767});
    EXPECT_EQ(WholeNumber<int16_t>(32767.5), std::nullopt);
    // 2^63 is one more than the largest int64_t, which a double cannot hold exactly; that maximum
    // converted to double becomes 2^63 itself, so an inclusive comparison with it would accept
    // this value. -2^63 is exactly the minimum and must pass.
    EXPECT_EQ(WholeNumber<int64_t>(0x1p63), std::nullopt);
    EXPECT_EQ(WholeNumber<int64_t>(-0x1p63), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(WholeNumber<int>(2.9, Rounding::TowardZero), 2);
    EXPECT_EQ(ClampedWhole(50, 100, 200), 100);
    EXPECT_EQ(ClampedWhole(-inf, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ClampedWhole(inf, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()),
              std::numeric_limits<int64_t>::max());
}
