/*
 * Converts fixed-width category records to and from a struct and looks one up by a linear scan of
 * the table. Decoding and encoding must keep the same field order and widths.
 */
#include "common/category_table.h"

#include "common/record_text.h"
#include "platform/recordfile.h"

namespace common {

CategoryRecord DecodeCategoryRecord(std::string_view raw) {
    // Padding to full length first lets each substr below start inside the text, even for a short
    // record.
    std::string r = PadText(raw, CategoryRecordLength);
    CategoryRecord c;
    c.code = r.substr(0, 2);
    for (size_t i = 0; i < c.values.size(); ++i) c.values[i] = r.substr(2 + 20 * i, 20);
    c.unused = r.substr(162, 20);
    c.name = r.substr(182, 18);
    return c;
}

std::string EncodeCategoryRecord(const CategoryRecord& record) {
    std::string r = PadText(record.code, 2);
    for (const std::string& v : record.values) r += PadText(v, 20);
    r += PadText(record.unused, 20);
    r += PadText(record.name, 18);
    return r;
}

std::optional<CategoryRecord> FindCategoryRecord(std::string_view categoryCode, std::string_view tableFile) {
    std::string wanted = TrimTrailingBlanks(categoryCode);
    platform::RecordFile f(tableFile, CategoryRecordLength, platform::RecordFile::Access::ReadOnly);
    // Records count from 1. Only the two code characters are compared, and just the matching
    // record is decoded.
    for (int64_t n = 1, count = f.Count(); n <= count; ++n) {
        std::string raw = f.Read(n);
        if (TrimTrailingBlanks(raw.substr(0, 2)) == wanted) return DecodeCategoryRecord(raw);
    }
    return std::nullopt;
}

std::string_view CategoryOnlyMode(std::string_view categoryCode) {
    if (categoryCode.starts_with('A')) return "CW";
    if (categoryCode.starts_with('B')) return "SSB";
    return {};
}

}  // namespace common
