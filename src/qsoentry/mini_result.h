// The small result panel of the entry screen: QSOs per band, multiplier QSOs and points.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/qso_record.h"

namespace qsoentry {

struct EntryState;

// Element b counts the records whose band code has the numeric value b (a blank or other
// non-digit counts as 0); element 3, which no band code uses, counts the multiplier QSOs
// (neither 0 nor 1000). Every record counts in `records`, valid or not.
struct MiniResult {
    std::array<int32_t, 10> counts{};
    int32_t records = 0;
    int64_t Points() const { return static_cast<int64_t>(records) * counts[3]; }
    void Add(const common::QsoRecord& qso);  // counts one more record
};
MiniResult CountMiniResult(const std::vector<common::QsoRecord>& qsos);

// Counts the QSO file (as the program's log tables hold it) into MiniResultCounts and draws the
// panel.
void ShowMiniResult(EntryState& s);

}  // namespace qsoentry
