#include <cstdint>

#include "platform/numtext.h"
#include "scratch.h"

using namespace platform;

TEST(NumericValue, LongestBeginningThatFormsANumber) {
    struct Case { const char* text; double value; } cases[] = {
        {"3D2", 300}, {" 15 ", 15}, {"25AB", 25}, {"A", 0}, {"", 0}, {"-4", -4},
        {"+7", 7}, {"1.5E1", 15}, {"2e-1", 0.2}, {".5", 0.5}, {"1 2", 12}, {"\t1200", 1200},
        {"12E", 12}, {"12E+", 12}, {"-", 0}, {".", 0}, {"1.2.3", 1.2}, {"0012", 12},
    };
    for (auto c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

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

TEST(IntegerConversion, HalvesToEvenAndOverflowRaises6) {
    struct Case { double in; int16_t out; } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.4999, 0}, {32767.4, 32767}};
    for (auto c : cases) EXPECT_EQ(CInt(c.in), c.out) << c.in;
    EXPECT_RUN_ERROR(CInt(32767.5), 6);
    EXPECT_RUN_ERROR(CInt(-40000), 6);
    EXPECT_EQ(CLng(70000.5), 70000);
    EXPECT_RUN_ERROR(CLng(3e9), 6);
    EXPECT_EQ(UpperCase("pa3abc \x82z"), "PA3ABC \x82Z");  // CP437 letters stay
}
