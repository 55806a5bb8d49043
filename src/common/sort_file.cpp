#include "common/sort_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/help_line.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/numtext.h"
#include "platform/recordfile.h"

namespace common {

namespace {

using Raw = std::array<char, SortRecordLength>;

template <typename T, typename Greater>
void ShellSort(std::vector<T>& v, Greater greater) {
    const auto n = static_cast<int64_t>(v.size());
    // Positions are 1-based in the rule; v[p - 1] is record p.
    for (int64_t gap : SortGaps(n)) {
        for (int64_t b = 1; b <= n - gap; ++b) {
            for (int64_t i = b; i > 0; i -= gap) {
                T& lower = v[static_cast<std::size_t>(i - 1)];
                T& upper = v[static_cast<std::size_t>(i + gap - 1)];
                if (!greater(lower, upper)) break;
                std::swap(lower, upper);
            }
        }
    }
}

// A record's 12-byte key read once as two big-endian numbers, so that comparing the numbers
// compares the bytes as unsigned values, beside the record's position.
struct KeySlot {
    std::uint64_t high;
    std::uint32_t low;
    std::uint32_t at;
};

KeySlot SlotOf(const unsigned char* key, std::size_t at) {
    KeySlot slot{0, 0, static_cast<std::uint32_t>(at)};
    for (std::size_t i = 0; i < 8; ++i) slot.high = slot.high << 8 | key[i];
    for (std::size_t i = 8; i < SortKeyLength; ++i) slot.low = slot.low << 8 | key[i];
    return slot;
}

// The Shell sort on the key slots (the same gaps and exchanges as on the records themselves,
// so equal keys end in the same order), then the records follow their slots.
template <typename T, typename KeyBytes>
void SortByKeys(std::vector<T>& records, KeyBytes keyBytes) {
    std::vector<KeySlot> slots;
    slots.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) slots.push_back(SlotOf(keyBytes(records[i]).data(), i));
    ShellSort(slots, [](const KeySlot& a, const KeySlot& b) {
        return a.high != b.high ? a.high > b.high : a.low > b.low;
    });
    std::vector<T> sorted;
    sorted.reserve(records.size());
    for (const KeySlot& slot : slots) sorted.push_back(std::move(records[slot.at]));
    records = std::move(sorted);
}

Raw ToRaw(std::string_view bytes) {
    Raw r{};
    std::memcpy(r.data(), bytes.data(), std::min(bytes.size(), r.size()));
    return r;
}

}  // namespace

std::string SortKey(std::string_view text) {
    std::string key(text.substr(0, SortKeyLength));
    key.resize(SortKeyLength, ' ');
    return key;
}

std::string EncodeSortRecord(const SortRecord& record) {
    std::string bytes = SortKey(record.key);
    bytes.resize(SortRecordLength, '\0');
    platform::PutI32(bytes, SortKeyLength, record.recordNumber);
    return bytes;
}

SortRecord DecodeSortRecord(std::string_view bytes) {
    std::string padded(bytes.substr(0, SortRecordLength));
    padded.resize(SortRecordLength, '\0');
    return {padded.substr(0, SortKeyLength), platform::GetI32(padded, SortKeyLength)};
}

std::vector<int64_t> SortGaps(int64_t n) {
    int64_t power = 1;  // 2^k, the smallest power of two above n
    while (power <= n) power *= 2;
    std::vector<int64_t> gaps;
    for (int64_t gap = (power - 1) / 2; gap > 0; gap /= 2) gaps.push_back(gap);
    return gaps;
}

void ShellSortRecords(std::vector<SortRecord>& records) {
    SortByKeys(records, [](const SortRecord& r) {
        std::array<unsigned char, SortKeyLength> key;
        key.fill(' ');
        std::memcpy(key.data(), r.key.data(), std::min(r.key.size(), SortKeyLength));
        return key;
    });
}

void ResetSortFile(ScreenContext&, std::string_view name) {
    if (platform::IsHandleOpen(SortFileNumber)) platform::CloseFile(SortFileNumber);
    // Opening first makes the delete succeed whether or not the file was there.
    platform::OpenFile(SortFileNumber, name, platform::FileMode::Random, SortRecordLength);
    platform::CloseFile(SortFileNumber);
    platform::DeleteFile(name);
    platform::OpenFile(SortFileNumber, name, platform::FileMode::Random, SortRecordLength);
}

void SortIndexFile(ScreenContext& ctx, float n) {
    if (ctx.Profile->sortShowsWaitLine) {
        constexpr std::string_view notice = "Moment geduld. [Sorteren";
        if (ctx.HelpLineOverride)
            ctx.HelpLineOverride(ctx, notice);
        else
            ShowHelpLine(ctx, notice);
    }
    // Sorted in memory with the same gaps and exchanges as the sort on the file, so the order
    // of equal keys is the one the programs have always produced. A count beyond the records
    // on disk is cut to them: sorting absent records would put zero-filled entries first.
    int64_t count = static_cast<int64_t>(std::nearbyint(n));
    if (count > 1) count = std::min<int64_t>(count, platform::RecordCountOf(SortFileNumber));
    if (count > 1) {
        std::vector<Raw> records;
        records.reserve(static_cast<std::size_t>(count));
        for (int64_t i = 1; i <= count; ++i)
            records.push_back(ToRaw(platform::GetRecord(SortFileNumber, i)));
        const std::vector<Raw> before = records;
        SortByKeys(records, [](const Raw& r) {
            std::array<unsigned char, SortKeyLength> key;
            std::memcpy(key.data(), r.data(), SortKeyLength);
            return key;
        });
        for (int64_t i = 1; i <= count; ++i) {
            const Raw& r = records[static_cast<std::size_t>(i - 1)];
            if (r != before[static_cast<std::size_t>(i - 1)])
                platform::PutRecord(SortFileNumber, i, std::string_view(r.data(), r.size()));
        }
    }
    // A count of 0 or 1 reads nothing, so file 8 need not be open for it.
    if (platform::IsHandleOpen(SortFileNumber)) platform::CloseFile(SortFileNumber);
}

}  // namespace common
