/*
 * Converts fixed-length list records to code and text pairs and back, and searches a list by code.
 * Each read or search opens the file for itself and closes nothing over to the next, so a search
 * costs up to one pass over the records.
 */
#include "common/code_list.h"

#include "common/record_text.h"
#include "platform/recordfile.h"

namespace common {

CodeListRecord DecodeCodeListRecord(std::string_view raw) {
    // Padding first keeps both cuts in range: a record of 1 character would otherwise make
    // substr(2, 64) throw.
    std::string r = PadText(raw, CodeListRecordLength);
    return {r.substr(0, 2), r.substr(2, 64)};
}

std::string EncodeCodeListRecord(const CodeListRecord& record) {
    return PadText(record.code, 2) + PadText(record.text, 64);
}

std::vector<CodeListRecord> ReadCodeList(std::string_view listFile) {
    platform::RecordFile f(listFile, CodeListRecordLength, platform::RecordFile::Access::ReadOnly);
    std::vector<CodeListRecord> out;
    for (int64_t n = 1, count = f.Count(); n <= count; ++n) out.push_back(DecodeCodeListRecord(f.Read(n)));
    return out;
}

std::optional<std::string> FindCodeText(std::string_view listFile, std::string_view code) {
    std::string wanted = TrimTrailingBlanks(code);
    platform::RecordFile f(listFile, CodeListRecordLength, platform::RecordFile::Access::ReadOnly);
    for (int64_t n = 1, count = f.Count(); n <= count; ++n) {
        CodeListRecord r = DecodeCodeListRecord(f.Read(n));
        // Both sides are trimmed, so "A" finds a stored "A ".
        if (TrimTrailingBlanks(r.code) == wanted) return r.text;
    }
    return std::nullopt;
}

void LookupCodeText(std::string_view listFile, std::array<std::string, 2>& codePick) {
    // Cleared first, so a lookup that throws leaves no text of an earlier code behind.
    codePick[1] = "";
    codePick[1] = FindCodeText(listFile, codePick[0]).value_or("==");
}

}  // namespace common
