// The prefix index "Inifiles\Indexfle.ini" (60-byte `PrefixIndexRecord`s) and the prefix index
// editor's key list "Inifiles\Index.ini" (15-byte `PrefixKeyRecord`s: key and record number,
// sorted by key).
//
// Index record: key 13 | info text 35 | bearing 3 | continent 3 | CQ zone 2 | ITU zone 2 |
// spare 2 (written as blanks). Keys: a prefix; a whole call followed by "&" (an exact call);
// "0" the default entry.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

inline constexpr const char* PrefixIndexFile = "Inifiles\\Indexfle.ini";
inline constexpr const char* PrefixKeyFile = "Inifiles\\Index.ini";
inline constexpr int PrefixIndexRecordLength = 60;
inline constexpr int PrefixKeyRecordLength = 15;

// The editor's seven working fields, full width: 0 key, 1 info text, 2 bearing, 3 continent,
// 4 spare (read, never written back), 5 CQ zone, 6 ITU zone.
using IndexFields = std::array<std::string, 7>;
IndexFields DecodePrefixIndexRecord(std::string_view raw);
// Fields 0-3, 5, 6 padded or cut to their widths; bytes 58-59 two blanks.
std::string EncodePrefixIndexRecord(const IndexFields& fields);

// Every whole record of an index file, in file order. Creates nothing: a missing index is empty.
std::vector<IndexFields> ReadPrefixIndex(std::string_view indexFile = PrefixIndexFile);

struct PrefixKeyRecord {
    std::string key;     // 13 characters, blank-padded
    int16_t record = 0;  // number of the index record (from 1)
    bool operator==(const PrefixKeyRecord&) const = default;
};
PrefixKeyRecord DecodePrefixKeyRecord(std::string_view raw);
std::string EncodePrefixKeyRecord(const PrefixKeyRecord& key);

// The editor's diminishing-gap sort (gaps 2^k - 1 down to 1) by the 13 key bytes compared as
// unsigned bytes; equal keys are never exchanged.
void SortPrefixKeys(std::vector<PrefixKeyRecord>& keys);

// Reads a key list (missing -> empty) and writes one (replacing the file as a whole).
std::vector<PrefixKeyRecord> ReadPrefixKeyList(std::string_view keyFile = PrefixKeyFile);
void WritePrefixKeyList(const std::vector<PrefixKeyRecord>& keys,
                        std::string_view keyFile = PrefixKeyFile);

// One key record for every index record (blank keys included), sorted; written to keyFile.
// An index of more than 32767 records cannot be numbered in the key list: RunError 6.
std::vector<PrefixKeyRecord> BuildPrefixKeyList(std::string_view indexFile = PrefixIndexFile,
                                                std::string_view keyFile = PrefixKeyFile);

}  // namespace common
