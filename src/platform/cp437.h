// Code page 437: every text of the suite is a byte string in it; the screen, the clipboard and
// the dumps need the Unicode side.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Unicode code point of a CP437 byte (0 is NUL; 1..31 and 127 are the classic symbols).
char32_t Cp437ToUnicode(std::uint8_t byte) noexcept;

// The CP437 byte of a code point, or -1 when CP437 has none.
int UnicodeToCp437(char32_t cp) noexcept;

// Byte string in CP437 -> UTF-8. Control bytes become their symbols (☺, ♥, ◄, ...); NUL stays NUL.
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 -> CP437; code points CP437 lacks become '?'. Malformed UTF-8 bytes become '?'.
// CR, LF and TAB stay the control bytes they are.
std::string Utf8ToCp437(std::string_view utf8);

// UTF-8 of one code point.
std::string Utf8Of(char32_t cp);

}  // namespace platform
