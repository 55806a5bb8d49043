// The multiplier rule: which QSO of a log carries which multiplier number.
//
// Every QSO on one of the six bands is looked up in the prefix list in file order; the first
// entry whose prefix (its first 5 characters, trailing blanks removed; an empty one matches
// every call) begins the call decides. The first QSO in record order of that multiplier on
// its band and mode ("C" is CW, every other letter SSB) gets the multiplier's number, every
// later one 0. The worked flags belong to the multiplier number, so entries that share a
// number share them. A call that no entry takes gets the SpecialMultiplier while the clock
// mode is below 3, else 0. A QSO with any other band code keeps 0 and is never counted.
//
// Works on records in memory and holds the flags in a map, so a pass over a large log takes
// one look-up per QSO and no file access.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/multiplier_lists.h"
#include "common/qso_record.h"

namespace multipliers {

// The twelve band-and-mode slots of a multiplier: the band code's digit value, plus 10 on CW
// (1 2 4 5 6 8 and 11 12 14 15 16 18). Bit n of a WorkedSlots value is slot n.
using WorkedSlots = uint32_t;
// The slot of a QSO on one of the six bands; 0 for any other band code.
int BandModeSlot(const common::QsoRecord& record);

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
// multiplier number i; records beyond the list hold only the flags of their number.
inline constexpr const char* ScanFile = "temp\\Muopslag.tmp";
inline constexpr int ScanRecordLength = 31;
std::string ScanFileBytes(const common::MultiplierPrefixList& list, const Assignment& assignment);

}  // namespace multipliers
