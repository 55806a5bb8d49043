// Code lists in "Inifiles" ("Categqu.ini", "Afdeling.ini", "Regiolst.ini", "Categ.ini"): files of
// 66-byte `CodeListRecord`s, a 2-character code and a 64-character text, both blank-padded.
// Reading creates nothing: a missing list reads as empty.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

inline constexpr int CodeListRecordLength = 66;

struct CodeListRecord {
    std::string code;  // 2 characters as stored
    std::string text;  // 64 characters as stored
};
CodeListRecord DecodeCodeListRecord(std::string_view raw);
std::string EncodeCodeListRecord(const CodeListRecord& record);  // padded or cut

// Every whole record, in file order.
std::vector<CodeListRecord> ReadCodeList(std::string_view listFile);

// The text (64 characters, as stored) of the first record whose code without trailing blanks
// equals `code` without trailing blanks; empty when there is none.
std::optional<std::string> FindCodeText(std::string_view listFile, std::string_view code);

// Looks up codePick[0] and sets codePick[1] to the text found, or to "==" when none matches.
void LookupCodeText(std::string_view listFile, std::array<std::string, 2>& codePick);

}  // namespace common
