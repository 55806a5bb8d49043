/*
 * Works out the multiplier number of each QSO in memory, puts the numbers into the records and
 * builds the bytes of the scan file. AssignMultiplierNumbers comes first, and its Assignment feeds
 * the other two functions. Numbers are matched to records by position, so the record order must
 * not change in between. ScanFileBytes needs the same prefix list that the assignment was made
 * with.
 */
#include "multipliers/assignment.h"

#include <algorithm>
#include <string_view>

#include "platform/errors.h"
#include "platform/recordfile.h"

namespace multipliers {

namespace {

// The listed prefix as the rule compares it.
std::string ComparedPrefix(const std::string& line) {
    // Cut to five characters first, then trimmed: "PA   X" compares as "PA". An entry of blanks
    // becomes empty, and every call starts with an empty prefix.
    std::string p = line.substr(0, 5);
    while (!p.empty() && p.back() == ' ') p.pop_back();
    return p;
}

// The flag columns of a scan record, in the order the record stores them.
constexpr int kStoredSlots[12] = {1, 2, 8, 4, 5, 6, 11, 12, 18, 14, 15, 16};

}  // namespace

// Digit '4' gives slot 4, or 14 when byte 38 is 'C'. Slot 0 means the QSO takes no part.
int BandModeSlot(const common::QsoRecord& record) {
    if (!record.IsValid()) return 0;
    const std::string_view raw = record.Bytes();
    return (raw[13] - '0') + (raw[38] == 'C' ? 10 : 0);
}

Assignment AssignMultiplierNumbers(const std::vector<common::QsoRecord>& records,
                                   const common::MultiplierPrefixList& list, int clockMode) {
    std::vector<std::string> prefixes;
    prefixes.reserve(list.entries.size());
    for (const auto& e : list.entries) prefixes.push_back(ComparedPrefix(e.prefix));

    Assignment a;
    // Prefilled with 0, so every early continue below leaves a QSO without a number unless it set
    // one.
    a.numbers.assign(records.size(), 0);
    for (size_t q = 0; q < records.size(); ++q) {
        const int slot = BandModeSlot(records[q]);
        if (slot == 0) continue;
        const std::string_view call = std::string_view(records[q].Bytes()).substr(0, 13);
        // The first entry in list order wins, not the longest: with "P" listed before "PA", the
        // call PA3 takes "P".
        size_t i = 0;
        while (i < prefixes.size() && !call.starts_with(prefixes[i])) ++i;
        if (i == prefixes.size()) {
            if (clockMode < 3) {
                a.numbers[q] = common::SpecialMultiplier;
                ++a.marked;
            }
            continue;
        }
        const int16_t m = list.entries[i].number;
        // Numbers from 1 up are also what lets ScanFileBytes use m - 1 as a record index.
        if (m <= 0 || m == common::SpecialMultiplier)
            throw platform::RunError(platform::err::BadRecordNumber,
                                     "prefix entry " + std::to_string(i + 1) + " has number " +
                                         std::to_string(m));
        WorkedSlots& flags = a.worked[m];
        const WorkedSlots bit = WorkedSlots{1} << slot;
        // If multiplier 7 was already worked in slot 14, bit 14 is set and this QSO keeps 0; slot
        // 4 has its own bit.
        if (flags & bit) continue;
        flags |= bit;
        a.numbers[q] = m;
        ++a.found;
    }
    return a;
}

// Zeros are written as well, so a number from an earlier run disappears.
void ApplyAssignment(const Assignment& assignment, std::vector<common::QsoRecord>& records) {
    for (size_t q = 0; q < records.size() && q < assignment.numbers.size(); ++q)
        records[q].SetMultiplier(assignment.numbers[q]);
}

std::string ScanFileBytes(const common::MultiplierPrefixList& list, const Assignment& assignment) {
    int64_t count = static_cast<int64_t>(list.entries.size());
    // The map is sorted, so its last key is the highest number: 3 entries and a worked number 5
    // give 5 records, 155 bytes.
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
    // Flags go in last, because the loop above overwrites whole records. They start at byte 7 and
    // lie two bytes apart, so slot 8, third in kStoredSlots, sets byte 11 of its record.
    for (const auto& [m, flags] : assignment.worked) {
        const size_t at = static_cast<size_t>(m - 1) * ScanRecordLength;
        for (int k = 0; k < 12; ++k)
            if (flags & (WorkedSlots{1} << kStoredSlots[k])) bytes[at + 7 + 2 * k] = 1;
    }
    return bytes;
}

}  // namespace multipliers
