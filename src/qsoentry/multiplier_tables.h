// The two work tables the QSO entry program decides new multipliers with, rebuilt from scratch
// from the supplied lists in MPL and the QSOs already logged:
//   temp\Prefixrn.zmt  10-byte records, record i = entry i of MPL\Multi.zmt: prefix 8 (blank-padded,
//                      cut), multiplier number 16-bit;
//   temp\Multirnd.zmt  22-byte records, record n = multiplier n: name 6, number 16-bit, worked
//                      flags ("*" or blank) SSB 10 15 20 40 80 160 m then CW in the same order,
//                      16-bit 0. Multiplier 1000 gets no record; gaps read as zero bytes.
// A QSO whose multiplier field is above 0 (1000 excepted) marks its band and mode in its
// multiplier's record, so the table shows where each multiplier was counted.
#pragma once

#include <string>
#include <vector>

#include "common/multiplier_lists.h"
#include "common/qso_record.h"

namespace qsoentry {

struct EntryState;

inline constexpr const char* kPrefixTableFile = "temp\\Prefixrn.zmt";
inline constexpr const char* kWorkedTableFile = "temp\\Multirnd.zmt";
inline constexpr int kPrefixRecordLength = 10;
inline constexpr int kWorkedRecordLength = 22;

// Offset of the worked flag of a band code and mode letter in a worked record; -1 for a band or
// mode that has none.
int WorkedFlagOffset(char bandCode, char modeLetter);

// The bytes of both tables. A multiplier numbered below 1 has no record to go to: RunError 63.
struct MultiplierTables {
    std::string prefixes;
    std::string worked;
};
MultiplierTables MakeMultiplierTables(const common::MultiplierPrefixList& prefixes,
                                      const common::MultiplierList& multipliers,
                                      const std::vector<common::QsoRecord>& qsos);

// Reads both lists (missing: 53, short: 62) and the QSO file of QsoFilePath (one read, creating
// nothing), writes both tables; QsoRecordBuffer then holds the log's last record.
void BuildMultiplierTables(EntryState& s);

}  // namespace qsoentry
