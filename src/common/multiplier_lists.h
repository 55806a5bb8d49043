// The two multiplier lists in "MPL", supplied with the suite (no program writes them):
// `MultiplierPrefixList` ("MPL\Multi.ZMT": title, count, then per entry the prefix as a whole line
// and its number as a field) and `MultiplierList` ("MPL\Muinfo.ZMT": title, count, then per
// multiplier its name and number as fields).
//
// Readers fill their out-argument as they go: a missing file raises 53 with nothing read; a file
// that ends before its count raises 62 with the entries read so far. A count below 0 gives no
// entries; numbers outside the 16-bit range raise 6. Limits of a program (such as 700 entries)
// are the program's to check.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

inline constexpr const char* MultiplierPrefixListFile = "MPL\\Multi.ZMT";
inline constexpr const char* MultiplierListFile = "MPL\\Muinfo.ZMT";
// A 16-bit count of entries of a line or two each, 64 bytes an entry at the most: a larger list
// is damaged and is not read.
inline constexpr int64_t MultiplierListMaxBytes = 32768 * 64;

struct MultiplierPrefixEntry {
    std::string prefix;  // the whole line: leading blanks and commas are part of it
    int16_t number = 0;
};
struct MultiplierPrefixList {
    std::string title;
    int16_t count = 0;
    std::vector<MultiplierPrefixEntry> entries;
};
void ReadMultiplierPrefixList(MultiplierPrefixList& list,
                              std::string_view path = MultiplierPrefixListFile);

struct MultiplierEntry {
    std::string name;
    int16_t number = 0;
};
struct MultiplierList {
    std::string title;
    int16_t count = 0;
    std::vector<MultiplierEntry> entries;
};
void ReadMultiplierList(MultiplierList& list, std::string_view path = MultiplierListFile);
// The same into a program's table of `tableSize` entries: a list that counts more fails at the
// first entry beyond the table (RunError 9) with the table filled.
void ReadMultiplierList(MultiplierList& list, int tableSize, std::string_view path = MultiplierListFile);

}  // namespace common
