#include "multipliers/assignment.h"

#include <algorithm>
#include <string_view>

#include "platform/errors.h"
#include "platform/recordfile.h"

namespace multipliers {

namespace {

// The flag columns of a scan record, in the order the record stores them.
constexpr int kStoredSlots[12] = {1, 2, 8, 4, 5, 6, 11, 12, 18, 14, 15, 16};

}  // namespace

Assignment AssignMultiplierNumbers(const std::vector<common::QsoRecord>& records,
                                   const common::MultiplierPrefixList& list, int clockMode) {
    const common::MultiplierRule rule(list);
    Assignment a;
    a.numbers.assign(records.size(), 0);
    for (size_t q = 0; q < records.size(); ++q) {
        const int slot = BandModeSlot(records[q]);
        if (slot == 0) continue;
        const auto deciding = rule.Decide(records[q]);
        if (!deciding) {
            if (clockMode < 3) {
                a.numbers[q] = common::SpecialMultiplier;
                ++a.marked;
            }
            continue;
        }
        const int16_t m = deciding->number;
        if (m <= 0 || m == common::SpecialMultiplier)
            throw platform::RunError(platform::err::BadRecordNumber,
                                     "prefix entry " + std::to_string(deciding->index + 1) + " has number " +
                                         std::to_string(m));
        WorkedSlots& flags = a.worked[m];
        const WorkedSlots bit = WorkedSlots{1} << slot;
        if (flags & bit) continue;
        flags |= bit;
        a.numbers[q] = m;
        ++a.found;
    }
    return a;
}

void ApplyAssignment(const Assignment& assignment, std::vector<common::QsoRecord>& records) {
    for (size_t q = 0; q < records.size() && q < assignment.numbers.size(); ++q)
        records[q].SetMultiplier(assignment.numbers[q]);
}

std::string ScanFileBytes(const common::MultiplierPrefixList& list, const Assignment& assignment) {
    int64_t count = static_cast<int64_t>(list.entries.size());
    if (!assignment.worked.empty()) count = std::max<int64_t>(count, assignment.worked.rbegin()->first);
    std::string bytes(static_cast<size_t>(count) * ScanRecordLength, '\0');
    for (size_t i = 0; i < list.entries.size(); ++i) {
        std::string record(ScanRecordLength, '\0');
        std::string prefix = list.entries[i].prefix.substr(0, 5);
        prefix.resize(5, ' ');
        record.replace(0, 5, prefix);
        platform::PutI16(record, 5, list.entries[i].number);
        bytes.replace(i * ScanRecordLength, ScanRecordLength, record);
    }
    for (const auto& [m, flags] : assignment.worked) {
        const size_t at = static_cast<size_t>(m - 1) * ScanRecordLength;
        for (int k = 0; k < 12; ++k)
            if (flags & (WorkedSlots{1} << kStoredSlots[k])) bytes[at + 7 + 2 * k] = 1;
    }
    return bytes;
}

}  // namespace multipliers
