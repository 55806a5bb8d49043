// The multiplier rule over a whole log (common/multiplier_rule.h): every QSO on one of the six
// bands is decided by the prefix list; the first QSO in record order of a multiplier on its band
// and mode gets the multiplier's number, every later one 0. The worked flags belong to the
// multiplier number, so entries that share a number share them. A call that no entry takes gets
// the SpecialMultiplier while the clock mode is below 3, else 0. A QSO with any other band code
// keeps 0 and is never counted.
//
// Works on records in memory and holds the flags in a map, so a pass over a large log takes
// one look-up per QSO and no file access.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/multiplier_lists.h"
#include "common/multiplier_rule.h"
#include "common/qso_record.h"

namespace multipliers {

using common::BandModeSlot;
using common::WorkedSlots;

struct Assignment {
    std::vector<int16_t> numbers;       // the new multiplier field of each record, in order
    int32_t found = 0;                  // QSOs that got a multiplier number
    int32_t marked = 0;                 // QSOs that got the SpecialMultiplier
    std::map<int16_t, WorkedSlots> worked;  // multiplier number -> slots worked
};

// The rule over a whole log. A call that reaches an entry numbered 0 or below, or numbered
// as the SpecialMultiplier, raises RunError 63: such a number cannot be given to a QSO.
Assignment AssignMultiplierNumbers(const std::vector<common::QsoRecord>& records,
                                   const common::MultiplierPrefixList& list, int clockMode);

// Writes the numbers into the records (the multiplier field only).
void ApplyAssignment(const Assignment& assignment, std::vector<common::QsoRecord>& records);

// The work file "temp\Muopslag.tmp" as the pass leaves it: 31-byte records, record i for the
// i-th prefix entry (its first 5 characters blank-padded, its number) and the twelve flags of
// multiplier number i; records beyond the list hold only the flags of their number. The file is
// a record of the run: the rule itself compares whole prefixes.
inline constexpr const char* ScanFile = "temp\\Muopslag.tmp";
inline constexpr int ScanRecordLength = 31;
std::string ScanFileBytes(const common::MultiplierPrefixList& list, const Assignment& assignment);

}  // namespace multipliers
