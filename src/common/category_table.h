// The Cabrillo category table "Inifiles\Cabrill3.ini": 200-byte `CategoryRecord`s. Supplied with
// the suite; no program writes it. Reading creates nothing: a missing table reads as empty.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace common {

inline constexpr const char* CategoryTableFile = "Inifiles\\Cabrill3.ini";
inline constexpr int CategoryRecordLength = 200;

struct CategoryRecord {
    std::string code;  // offset 0, 2 characters
    // offsets 2, 22, ... 142: operator, assisted, band, mode, power, station, transmitter,
    // overlay; 20 characters each, trailing blanks included
    std::array<std::string, 8> values;
    std::string unused;  // offset 162, 20 characters, read by no program
    std::string name;    // offset 182, 18 characters: the category text the screens show
};
CategoryRecord DecodeCategoryRecord(std::string_view raw);
std::string EncodeCategoryRecord(const CategoryRecord& record);  // fields padded or cut

// The first record whose code without trailing blanks equals categoryCode without trailing
// blanks (case counts); empty when none does (also for a missing or empty table).
std::optional<CategoryRecord> FindCategoryRecord(std::string_view categoryCode,
                                                 std::string_view tableFile = CategoryTableFile);

// The one mode the QSO entry program allows under a category: "CW" for a code beginning with
// "A", "SSB" for one beginning with "B", empty (both modes) for every other code. The supplied
// table's mode column has to agree with it.
std::string_view CategoryOnlyMode(std::string_view categoryCode);

}  // namespace common
