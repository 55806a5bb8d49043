// The two work tables the QSO entry program decides new multipliers with, rebuilt from scratch
// from the supplied lists in MPL and the QSOs already logged:
//   temp\Prefixrn.zmt  10-byte records, record i = entry i of MPL\Multi.zmt: prefix 8 (blank-padded,
//                      cut), multiplier number 16-bit; written for the record only: a call is
//                      decided by the suite's rule on the whole prefixes (common/multiplier_rule.h);
//   temp\Multirnd.zmt  22-byte records, record n = multiplier n: name 6, number 16-bit, worked
//                      flags ("*" or blank) SSB 10 15 20 40 80 160 m then CW in the same order,
//                      16-bit 0. Multiplier 1000 gets no record; gaps read as zero bytes.
// A QSO whose multiplier field is above 0 (1000 excepted) marks its band and mode in its
// multiplier's record, so the table shows where each multiplier was counted. A number set by hand
// stands as well for the group of the QSO's call on its band and mode (common/multiplier_rule.h):
// a new QSO of that group gets no number there, as the mend after an edit would leave it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/multiplier_lists.h"
#include "common/multiplier_rule.h"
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

// The bytes of both tables and the rule that decides calls. A multiplier numbered below 1 has no
// record to go to: RunError 63.
struct MultiplierTables {
    std::string prefixes;
    std::string worked;
    common::MultiplierRule rule;
    std::map<int16_t, common::WorkedSlots> stoodForByHand;  // multiplier number -> slots
};
MultiplierTables MakeMultiplierTables(const common::MultiplierPrefixList& prefixes,
                                      const common::MultiplierList& multipliers,
                                      const std::vector<common::QsoRecord>& qsos);
// What the QSOs of a log put into the worked table, gathered QSO by QSO (a log kept in memory
// takes its new QSOs in without going over the old ones): per multiplier number the flags set
// (bit i: flag offset 8 + i) and whether any QSO carries the number (its record then exists);
// and the QSOs on the six bands that carry a number, for the rule to tell those set by hand.
struct WorkedMarks {
    static constexpr uint16_t kCarried = 0x8000;
    std::vector<uint16_t> byNumber;
    std::vector<common::QsoRecord> carriers;
    void Add(const common::QsoRecord& qso);
    // The groups the numbers set by hand among the carriers stand for (multiplier number ->
    // slots), by `rule` made from `prefixes`. Kept between calls for the same list, so that a
    // store decides only the carriers added since, not every one of a long log again.
    const std::map<int16_t, common::WorkedSlots>& StoodForByHand(const common::MultiplierPrefixList& prefixes,
                                                                 const common::MultiplierRule& rule) const;

private:
    struct ByHand {
        std::vector<common::MultiplierPrefixEntry> list;  // the list they were decided with
        size_t decided = 0;                               // carriers decided so far
        std::map<int16_t, common::WorkedSlots> groups;
    };
    mutable ByHand byHand_;
};
// The tables with those marks: the same bytes as from the QSOs themselves.
MultiplierTables MultiplierTablesOf(const common::MultiplierPrefixList& prefixes,
                                    const common::MultiplierList& multipliers,
                                    const WorkedMarks& worked);

// Reads both lists (missing: 53, short: 62) and the QSO file of QsoFilePath (one read, creating
// nothing), writes both tables; QsoRecordBuffer then holds the log's last record.
void BuildMultiplierTables(EntryState& s);

// The key of a multiplier look-up: the call followed by a blank and ten dots, cut to 10, then the
// band text followed by three blanks, cut to 3 ("80 ", "160"); a final "S" asks for the mark.
std::string MultiplierKeyOf(std::string_view callText, std::string_view bandText);
struct MultiplierKeyParts {
    std::string call;  // 10 characters: cut before the first "." and blank-padded
    std::string band;  // 3 characters
    bool mark = false;
};
MultiplierKeyParts SplitMultiplierKey(std::string_view key);

// The multiplier a QSO brings on the tables: the number of the entry the rule decides for the
// key's call, 0 when none does, when that multiplier is already worked on the band and mode,
// or when its number is 0 or less. With the mark asked for, the flag is set in `t.worked`.
int16_t LookupMultiplierIn(MultiplierTables& t, const MultiplierKeyParts& key, char modeLetter);

// LookupMultiplier: the tables rebuilt from the lists and the log, then the look-up of
// MultiplierKey with the mode letter of QsoFields 10; NewMultiplier and MultiplierBandText set.
void LookupMultiplier(EntryState& s);

// Both lists as read from MPL (for a look-up that rebuilds the tables from records of its own).
struct MultiplierLists {
    common::MultiplierPrefixList prefixes;
    common::MultiplierList multipliers;
};
MultiplierLists ReadMultiplierLists();
// BuildMultiplierTables from lists already read (a store hands in those it decided with).
void BuildMultiplierTables(EntryState& s, const MultiplierLists& lists);

}  // namespace qsoentry
