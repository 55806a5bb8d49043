#include "common/sort_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "common/help_line.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/numtext.h"
#include "platform/recordfile.h"

namespace common {

namespace {

using Raw = std::array<char, SortRecordLength>;

bool KeyGreater(const Raw& a, const Raw& b) {
    return std::memcmp(a.data(), b.data(), SortKeyLength) > 0;  // memcmp compares unsigned bytes
}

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
    // Each key padded once into a fixed 12-byte slot beside its record's position; the sort
    // moves these slots with the same gaps and exchanges, then the records follow them.
    struct Slot {
        std::array<char, SortKeyLength> key;
        std::size_t at;
    };
    std::vector<Slot> slots(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& k = records[i].key;
        slots[i].key.fill(' ');
        std::memcpy(slots[i].key.data(), k.data(), std::min(k.size(), SortKeyLength));
        slots[i].at = i;
    }
    ShellSort(slots, [](const Slot& a, const Slot& b) {
        return std::memcmp(a.key.data(), b.key.data(), SortKeyLength) > 0;
    });
    std::vector<SortRecord> sorted;
    sorted.reserve(records.size());
    for (const Slot& slot : slots) sorted.push_back(std::move(records[slot.at]));
    records = std::move(sorted);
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
        ShellSort(records, KeyGreater);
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
