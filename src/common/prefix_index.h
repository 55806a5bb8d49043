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
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Every whole record of an index file, in file order, read in one block. Creates nothing: a
// missing index is empty.
std::vector<IndexFields> ReadPrefixIndex(std::string_view indexFile = PrefixIndexFile);

// One record of the index with its place in the file.
struct PrefixEntry {
    int32_t record = 0;  // number in the file, from 1
    IndexFields fields;  // full width, as DecodePrefixIndexRecord gives them
    std::string Key() const;        // without trailing blanks
    std::string Country() const;    // without trailing blanks
    std::string Continent() const;  // without trailing blanks
    const std::string& Bearing() const { return fields[2]; }  // as stored
    const std::string& CqZone() const { return fields[5]; }
    const std::string& ItuZone() const { return fields[6]; }
};

// The prefix index held in memory, read once instead of scanned per call. Every look-up gives
// the record that a scan of the file in record order gives: keys compare without their
// trailing blanks, and of several records with one key the first in the file wins.
class PrefixIndex {
public:
    PrefixIndex() = default;
    explicit PrefixIndex(std::vector<IndexFields> records);
    // 60-byte records; a short tail is ignored.
    static PrefixIndex FromBytes(std::string_view bytes);
    // ReadPrefixIndex into an index: missing -> empty, nothing created.
    static PrefixIndex Load(std::string_view indexFile = PrefixIndexFile);

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<PrefixEntry>& Entries() const { return entries_; }  // file order
    const PrefixEntry& Record(int32_t number) const { return entries_.at(number - 1); }

    // The first record whose key without trailing blanks equals `key` exactly.
    const PrefixEntry* Find(std::string_view key) const;
    // Of two finds, the one earlier in the file (either may be null).
    static const PrefixEntry* Earlier(const PrefixEntry* a, const PrefixEntry* b);

    // The key equal to the longest leading part of `text` of at most `maxLength` characters,
    // blanks included: the first maxLength characters, then one fewer each try down to one.
    // A part that ends in a blank matches nothing, and an exact-call key ("...&") only a part
    // that ends in "&". The result scores (4) and zone selections (5) use it on the call field.
    const PrefixEntry* FindLongestPrefix(std::string_view text, size_t maxLength) const;

    // The country look-up: the call without trailing blanks first finds, earlier in the file,
    // its exact-call key (call + "&") or a key equal to the whole call; then ever shorter
    // leading parts. Null when no part is a key (callers add their own default, e.g. key "0").
    const PrefixEntry* FindCallOrPrefix(std::string_view call) const;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<PrefixEntry> entries_;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> first_;  // key -> slot
};

// The entry that applies to a call, as the QSO entry program's DX box and the prefix index
// editor's call look-up find it: the call's exact-call entry or a key equal to the whole call,
// else the longest leading part of the call that is a key, else (withDefault) the default
// entry "0". An empty call is itself the first look-up text, so a blank key (or "&") answers
// it. Null when none applies; the look-up always ends.
enum class DefaultEntry { Skip, Use };
const PrefixEntry* LookupCallEntry(const PrefixIndex& index, std::string_view call,
                                   DefaultEntry defaultEntry);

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

// The most records the key list can number (its record number is a 16-bit integer).
inline constexpr int32_t PrefixIndexMaxRecords = 32767;

// One key record for every index record (blank keys included), sorted; written to keyFile.
// An index of more than 32767 records cannot be numbered in the key list: RunError 6.
std::vector<PrefixKeyRecord> BuildPrefixKeyList(std::string_view indexFile = PrefixIndexFile,
                                                std::string_view keyFile = PrefixKeyFile);
// The same from an index already in memory.
std::vector<PrefixKeyRecord> BuildPrefixKeyList(const PrefixIndex& index,
                                                std::string_view keyFile = PrefixKeyFile);

// Writes one record (fields 0-3, 5, 6 padded or cut, the spare bytes as blanks) as record
// `number` of the index, in place; the number one past the last record appends it. Any other
// number, or an append beyond what the key list can number, is refused with RunError 63 or 6
// before anything is written. A missing index is created by its first record.
void WritePrefixRecord(const IndexFields& fields, int32_t number,
                       std::string_view indexFile = PrefixIndexFile);

}  // namespace common
