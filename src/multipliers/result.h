// The result screen: QSOs and multiplier QSOs per band with the claimed points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/qso_record.h"
#include "multipliers/state.h"

namespace multipliers {

// Counts by the digit value of the band code (0 for a blank or any other character).
struct BandCounts {
    std::array<int32_t, 10> qsos{};
    std::array<int32_t, 10> multipliers{};
    int32_t validTotal = 0;       // QSOs on the six bands
    int32_t multiplierTotal = 0;  // records whose number is neither 0 nor 1000, any band
    int64_t points() const { return common::QsoScore{validTotal, multiplierTotal}.points(); }
};
BandCounts CountBands(const std::vector<common::QsoRecord>& records);

// A count in seven positions, right-aligned; a wider one is printed whole.
std::string SevenPositions(int64_t value);

// Both pauses and the table, then back to the log processing program.
[[noreturn]] void MultiplierResultScreen(MultiplierState& s);

}  // namespace multipliers
