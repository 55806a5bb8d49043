// The duplicate check's rules apart from any screen: which QSOs are duplicates, the texts that
// report them, the print file and the two removals, also as the one rewrite of the log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/multiplier_rule.h"
#include "common/qso_record.h"

namespace dupecheck {

// The list of duplicate calls holds at most this many; one more raises 9.
inline constexpr int kMaxListed = 500;

// Record i is a duplicate when an earlier record has the same 13 call bytes, band-code byte and
// mode-letter byte, compared exactly (case, blanks and invalid band codes included). One pass.
std::vector<bool> DuplicateFlags(const std::vector<common::QsoRecord>& records);

// The whole call fields (13 characters) of the duplicates in file order. RunError 9 when there
// are more than kMaxListed.
std::vector<std::string> DuplicateCalls(const std::vector<common::QsoRecord>& records);

// "Er zijn 3 dubbele QSO's", "   Er is 1 dubbele QSO.    ", "Er zijn geen dubbele QSO's.".
std::string CountText(int32_t duplicates);
// " Inhoud 14 QSO's ".
std::string ContentText(int32_t records);

// Calls first..last (1-based, inclusive) as their first 10 characters, nothing between them.
std::string CallsText(const std::vector<std::string>& calls, size_t first, size_t last);
// temp\dubcall: 8 calls a line, each line ended by CR LF.
std::string PrintFileText(const std::vector<std::string>& calls);

enum class Removal {
    Invalidate,  // "O": the duplicates' band code becomes a blank, every other byte stays
    Delete,      // "V": the duplicates are left out, the rest keeps its order
};
// Applies the removal to the records; returns how many QSOs it changed or dropped. A deleted
// duplicate that held its multiplier's number on its band and mode leaves the number to the
// group's first QSO (by `rule`; an empty rule gives none), so the score does not drop. An
// invalidated one keeps its number and still counts, so nothing is mended for it.
int32_t ApplyRemoval(std::vector<common::QsoRecord>& records, Removal removal,
                     const common::MultiplierRule& rule = {});
// The result line for that number ("Er zijn gewijzigd  3 QSO's", "Er is verwijderd 1 QSO.", ...).
std::string ResultText(Removal removal, int32_t changed);

// The removal on the log as one rewrite under its lock: the backup first (byte for byte the
// log being replaced), then the pass on the records read under the lock; the log is replaced
// only when the pass changed something. Tried again when the log changed between its identity
// and the lock, at most three times in all.
struct RemovalOutcome {
    bool done = false;    // false: the log kept changing meanwhile, nothing replaced
    int32_t changed = 0;  // QSOs changed or dropped (0: the log was left as it was)
};
RemovalOutcome RemoveFromLog(const std::string& qsoPath, const std::string& backupPath, Removal removal,
                             const common::MultiplierRule& rule = {});

}  // namespace dupecheck
