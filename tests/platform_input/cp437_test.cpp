// Code page 437 both ways.
#include <gtest/gtest.h>

#include "platform/cp437.h"

using namespace platform;

namespace {

TEST(Cp437, EveryByteMapsToUnicodeAndBack) {
    for (int b = 1; b < 256; ++b) {
        char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(b));
        EXPECT_EQ(UnicodeToCp437(cp), b == 0xFF ? 0xFF : b) << b;
        std::string one(1, static_cast<char>(b));
        // Bytes below 32 and 127 are checked by code point alone here; the next test takes a few
        // of them, such as 0x03 and its heart, through UTF-8 both ways.
        if (b >= 32 && b != 127) {
            EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << b;
        }
    }
}

TEST(Cp437, SuiteCharactersAndForeignText) {
    const std::pair<const char*, const char*> cases[] = {
        {"\xC9\xCD\xBB", "╔═╗"}, {"\x03", "♥"}, {"\x11\x10", "◄►"}, {"\x18\x19", "↑↓"},
        {"\xB0\xB1\xB2\xDB", "░▒▓█"}, {"caf\x82", "café"}, {"\xE1", "ß"},
    };
    for (auto [cp, utf8] : cases) {
        EXPECT_EQ(Cp437ToUtf8(cp), utf8);
        EXPECT_EQ(Utf8ToCp437(utf8), cp);
    }
    // What CP437 lacks, and broken UTF-8, become "?"; line ends stay.
    EXPECT_EQ(Utf8ToCp437("€ \xE2\x82 x\r\n"), "? ? x\r\n");
    // The byte 0xFF has a CP437 character, as the first test shows, but it can never occur in
    // UTF-8, so one such byte gives one "?".
    EXPECT_EQ(Utf8ToCp437("\xFF"), "?");
}

}  // namespace
