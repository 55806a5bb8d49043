// Fixed-width text fields inside records: blank-padded on write, cut when too long.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace common {

// The text blank-padded or cut to exactly width bytes.
std::string PadText(std::string_view text, size_t width);
// Without trailing blanks (only the space character counts).
std::string TrimTrailingBlanks(std::string_view text);
// The width bytes at offset of a raw record (the record must be long enough).
std::string FieldAt(std::string_view record, size_t offset, size_t width);
// Writes text into the record at offset, blank-padded or cut to width.
void PutField(std::string& record, size_t offset, size_t width, std::string_view text);

// Code-page 437 text made plain ASCII for files that outside readers take as ASCII (a CP437 byte
// would read as another letter there): a letter with a diacritic becomes its base letter
// (0x89 e-diaeresis -> "e", 0x80 C-cedilla -> "C"), sharp s (0xE1) becomes "ss", every other
// byte outside 32..126 becomes "?". Fold before padding or cutting, since "ss" is two bytes.
std::string FoldToAscii(std::string_view cp437);

// The station call as the output programs name their files after it: every character but a
// digit or an ASCII letter becomes "_" (same length), so "PA9TST/P" gives "PA9TST_P".
std::string FileNameCall(std::string_view call);

}  // namespace common
