/*
 * Converts the fixed-width prefix records to fields and back, answers look-ups from memory and
 * produces the sorted key list. File bytes pass through DecodeRecords into PrefixIndex, whose map
 * leads from each trimmed key to the slot of its first record; the longer look-ups are all built
 * on Find. WritePrefixRecord changes only the file, so an index loaded earlier must be loaded
 * again to show the new record.
 */
#include "common/prefix_index.h"

#include <limits>

#include "common/record_text.h"
#include "platform/fileops.h"
#include "platform/errors.h"
#include "platform/recordfile.h"

namespace common {

namespace {

// Byte offset, counted from 0, and width of one field. The offsets in the table below do not
// ascend, because the spare bytes at 58 stand fifth, before the zones at 54 and 56.
struct Place {
    size_t offset, width;
};
// In IndexFields order.
constexpr std::array<Place, 7> IndexPlaces = {{{0, 13}, {13, 35}, {48, 3}, {51, 3}, {58, 2}, {54, 2}, {56, 2}}};

}  // namespace

namespace {
std::vector<IndexFields> DecodeRecords(std::string_view bytes) {
    std::vector<IndexFields> out;
    out.reserve(bytes.size() / PrefixIndexRecordLength);
    // A record is taken only when it fits whole: 130 bytes give those at 0 and 60, while one at
    // 120 would need 180.
    for (size_t at = 0; at + PrefixIndexRecordLength <= bytes.size(); at += PrefixIndexRecordLength)
        out.push_back(DecodePrefixIndexRecord(bytes.substr(at, PrefixIndexRecordLength)));
    return out;
}
}  // namespace

IndexFields DecodePrefixIndexRecord(std::string_view raw) {
    // Padding comes first because substr throws when an offset lies beyond the end of a short
    // record.
    std::string r = PadText(raw, PrefixIndexRecordLength);
    IndexFields f;
    for (size_t i = 0; i < f.size(); ++i) f[i] = r.substr(IndexPlaces[i].offset, IndexPlaces[i].width);
    return f;
}

std::string EncodePrefixIndexRecord(const IndexFields& fields) {
    std::string r(PrefixIndexRecordLength, ' ');
    // Field 4, the spare bytes, is passed over, so the blanks r was filled with remain there
    // whatever the field holds.
    for (size_t i = 0; i < fields.size(); ++i)
        if (i != 4) PutField(r, IndexPlaces[i].offset, IndexPlaces[i].width, fields[i]);
    return r;
}

std::vector<IndexFields> ReadPrefixIndex(std::string_view indexFile) {
    platform::RecordFile f(indexFile, PrefixIndexRecordLength, platform::RecordFile::Access::ReadOnly);
    return DecodeRecords(f.ReadBlock(1, f.Count()));
}

std::string PrefixEntry::Key() const { return TrimTrailingBlanks(fields[0]); }
std::string PrefixEntry::Country() const { return TrimTrailingBlanks(fields[1]); }
std::string PrefixEntry::Continent() const { return TrimTrailingBlanks(fields[3]); }

PrefixIndex::PrefixIndex(std::vector<IndexFields> records) {
    entries_.reserve(records.size());
    first_.reserve(records.size());
    for (IndexFields& f : records) {
        PrefixEntry e{static_cast<int32_t>(entries_.size() + 1), std::move(f)};
        // Must run before push_back and the move: entries_.size() is still the slot this entry
        // will get, and e still owns its key.
        first_.try_emplace(e.Key(), entries_.size());  // a later record of the same key never wins
        entries_.push_back(std::move(e));
    }
}

PrefixIndex PrefixIndex::FromBytes(std::string_view bytes) { return PrefixIndex(DecodeRecords(bytes)); }

PrefixIndex PrefixIndex::Load(std::string_view indexFile) { return PrefixIndex(ReadPrefixIndex(indexFile)); }

// The result points into entries_, so it may not outlive this index or be kept across an
// assignment to it.
const PrefixEntry* PrefixIndex::Find(std::string_view key) const {
    auto it = first_.find(key);
    return it == first_.end() ? nullptr : &entries_[it->second];
}

const PrefixEntry* PrefixIndex::Earlier(const PrefixEntry* a, const PrefixEntry* b) {
    if (!a) return b;
    if (!b) return a;
    return a->record <= b->record ? a : b;
}

const PrefixEntry* PrefixIndex::FindLongestPrefix(std::string_view text, size_t maxLength) const {
    // With "PA3X" and a limit of 3 the tries are "PA3", "PA" and "P"; an empty text tries nothing.
    for (std::string_view part = text.substr(0, maxLength); !part.empty(); part.remove_suffix(1))
        if (const PrefixEntry* e = Find(part)) return e;
    return nullptr;
}

const PrefixEntry* PrefixIndex::FindCallOrPrefix(std::string_view call) const {
    const std::string whole = TrimTrailingBlanks(call);
    if (whole.empty()) return nullptr;
    // File order decides here, not exactness: with "PA3X" as record 12 and "PA3X&" as record 40,
    // record 12 wins.
    if (const PrefixEntry* e = Earlier(Find(whole), Find(whole + "&"))) return e;
    // The whole call has just failed, so the tries start one character shorter; a call of one
    // character leaves an empty part and gives null.
    return FindLongestPrefix(std::string_view(whole).substr(0, whole.size() - 1), whole.size());
}

const PrefixEntry* LookupCallEntry(const PrefixIndex& index, std::string_view call,
                                   DefaultEntry defaultEntry) {
    // FindCallOrPrefix answers null for a blank call, so the keys "" and "&" are tried here.
    const PrefixEntry* e = TrimTrailingBlanks(call).empty()
                               ? PrefixIndex::Earlier(index.Find(""), index.Find("&"))
                               : index.FindCallOrPrefix(call);
    if (e) return e;
    // Still null when the index has no "0" record.
    return defaultEntry == DefaultEntry::Use ? index.Find("0") : nullptr;
}

PrefixKeyRecord DecodePrefixKeyRecord(std::string_view raw) {
    std::string r(raw.substr(0, PrefixKeyRecordLength));
    // Filled with zero bytes, not blanks, so that a missing record number reads as 0.
    r.resize(PrefixKeyRecordLength, '\0');
    return {r.substr(0, 13), platform::GetI16(r, 13)};
}

std::string EncodePrefixKeyRecord(const PrefixKeyRecord& key) {
    // The two zero bytes only make room for the number that PutI16 puts at offsets 13 and 14.
    std::string r = PadText(key.key, 13) + std::string(2, '\0');
    platform::PutI16(r, 13, key.record);
    return r;
}

// Equal keys are not sure to keep their record order: with keys B, B, C, A, gap 3 exchanges the
// first B with A and so carries it behind the second B.
void SortPrefixKeys(std::vector<PrefixKeyRecord>& keys) {
    const size_t n = keys.size();
    size_t gap = 1;
    while (gap <= n) gap *= 2;  // the smallest power of two above n
    // For 10 keys gap has reached 16 and becomes 15; the halving below then gives 7, 3 and 1. With
    // no key or one key it ends at 0 and nothing is compared.
    gap -= 1;
    auto greater = [](const std::string& a, const std::string& b) {
        // std::string compares char_traits<char>, which orders as unsigned bytes.
        return PadText(a, 13).compare(PadText(b, 13)) > 0;
    };
    for (gap /= 2; gap > 0; gap /= 2) {
        for (size_t j = 1; j + gap <= n; ++j) {
            for (size_t i = j; i >= 1; i -= gap) {
                PrefixKeyRecord& a = keys[i - 1];
                PrefixKeyRecord& b = keys[i + gap - 1];
                if (!greater(a.key, b.key)) break;
                std::swap(a, b);
                // i is unsigned, so subtracting a larger gap would wrap round to a huge index
                // instead of ending the loop.
                if (i <= gap) break;
            }
        }
    }
}

std::vector<PrefixKeyRecord> ReadPrefixKeyList(std::string_view keyFile) {
    platform::RecordFile f(keyFile, PrefixKeyRecordLength, platform::RecordFile::Access::ReadOnly);
    std::vector<PrefixKeyRecord> out;
    for (int64_t n = 1, count = f.Count(); n <= count; ++n) out.push_back(DecodePrefixKeyRecord(f.Read(n)));
    return out;
}

void WritePrefixKeyList(const std::vector<PrefixKeyRecord>& keys, std::string_view keyFile) {
    std::string bytes;
    bytes.reserve(keys.size() * PrefixKeyRecordLength);
    for (const PrefixKeyRecord& k : keys) bytes += EncodePrefixKeyRecord(k);
    platform::WriteWholeFile(keyFile, bytes);
}

std::vector<PrefixKeyRecord> BuildPrefixKeyList(std::string_view indexFile, std::string_view keyFile) {
    return BuildPrefixKeyList(PrefixIndex::Load(indexFile), keyFile);
}

std::vector<PrefixKeyRecord> BuildPrefixKeyList(const PrefixIndex& index, std::string_view keyFile) {
    // Must precede the casts below: record 32768 does not fit in int16_t.
    if (index.Count() > PrefixIndexMaxRecords)
        throw platform::RunError(platform::err::Overflow, "prefix index too large for its key list");
    std::vector<PrefixKeyRecord> keys;
    keys.reserve(static_cast<size_t>(index.Count()));
    for (const PrefixEntry& e : index.Entries())
        keys.push_back({e.fields[0], static_cast<int16_t>(e.record)});
    SortPrefixKeys(keys);
    WritePrefixKeyList(keys, keyFile);
    return keys;
}

void WritePrefixRecord(const IndexFields& fields, int32_t number, std::string_view indexFile) {
    const int32_t count = platform::RecordCountOfPath(indexFile, PrefixIndexRecordLength);
    // With 5 records the numbers 1 to 6 pass and 6 appends; 7 would leave a hole in the file.
    if (number < 1 || number > count + 1)
        throw platform::RunError(platform::err::BadRecordNumber, "no such prefix index record");
    // Reached by an append to a file of 32767 records, which passes the test above with 32768.
    if (number > PrefixIndexMaxRecords)
        throw platform::RunError(platform::err::Overflow, "prefix index full");
    platform::RecordFile f(indexFile, PrefixIndexRecordLength);
    f.Write(number, EncodePrefixIndexRecord(fields));
}

}  // namespace common
