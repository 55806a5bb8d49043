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

}  // namespace common
