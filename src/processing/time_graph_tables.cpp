/*
 * Works out the numbers behind the time graph without drawing anything: bar lengths and scale
 * ticks per band, the top row of each half-hour bar, and the hours and cell texts of the time
 * table. Both graphs scale to their largest count and return early when there is none, which
 * avoids a division by zero.
 */
#include "processing/time_graph_tables.h"

#include <algorithm>
#include <cmath>

#include "common/results.h"
#include "common/dutch_date.h"
#include "platform/screen.h"

namespace processing {

BandChart ComputeBandChart(const std::array<int32_t, 11>& qsoCounts,
                           const std::array<int32_t, 11>& multiplierCounts,
                           int32_t multiplierTotal) {
    BandChart c;
    for (int v : kChartBandValues) c.validTotal += qsoCounts[v];
    // Widened before multiplying, so the product cannot overflow 32 bits.
    c.points = static_cast<int64_t>(c.validTotal) * multiplierTotal;
    // Only band values 1 .. 8 set the scale; QSO's counted under 0, 9 or 10 do not stretch it.
    c.largest = *std::max_element(qsoCounts.begin() + 1, qsoCounts.begin() + 9);
    if (c.largest <= 0) return c;  // no scale: nothing to draw but the counts

    c.scale = 65.0f / static_cast<float>(c.largest);
    const double scale = c.scale;  // products are formed from the single-precision value
    // A tick stands for 10 QSO's, or for 100, 1000 and so on until at most ten remain. With a
    // largest count of 260 the scale is 0.25: 26 ticks become 3 of 100 each, in columns 10, 35 and
    // 60.
    int64_t ticks = platform::RoundHalfEven(65.0 / (scale * 10.0));
    int64_t unit = 10;
    while (ticks > 10) {
        ticks = platform::RoundHalfEven(static_cast<double>(ticks) / 10.0);
        unit *= 10;
    }
    for (int64_t i = 1; i <= ticks; ++i)
        c.tickColumns.push_back(static_cast<int>(std::floor(scale * static_cast<double>(unit) *
                                                             static_cast<double>(i - 1))) + 10);
    for (size_t row = 0; row < kChartBandValues.size(); ++row) {
        const int v = kChartBandValues[row];
        // Cut where the bar lines end (70 and 65 characters).
        c.qsoBars[row] = std::clamp(platform::RoundHalfEven(scale * qsoCounts[v]), 0, 70);
        c.multiplierBars[row] =
            std::clamp(platform::RoundHalfEven(scale * multiplierCounts[v]), 0, 65);
    }
    return c;
}

SlotGraph ComputeSlotGraph(const std::array<int32_t, 51>& halfHourCounts) {
    SlotGraph g;
    g.largest = *std::max_element(halfHourCounts.begin() + 1, halfHourCounts.begin() + 49);
    g.topRow.fill(kSlotBottomRow);
    if (g.largest <= 0) return g;
    // The largest count rises 15 rows above the bottom row, half of it 7.5 rows before rounding.
    const double rowScale = 15.0f / static_cast<float>(g.largest);
    for (int slot = 1; slot <= 48; ++slot)
        g.topRow[slot] = std::clamp(
            platform::RoundHalfEven(kSlotBottomRow - halfHourCounts[slot] * rowScale), 7,
            kSlotBottomRow);
    return g;
}

int TimeTableFirstHour(int firstHour) {
    if (firstHour < 0) return 0;
    // The last start is 11, which shows hours 11 .. 23; a start of 12 would need an hour 24.
    return firstHour + 12 >= 24 ? 11 : firstHour;
}

int TimeTableAfterKey(int firstHour, bool up) {
    return TimeTableFirstHour(up ? std::max(firstHour - 1, 0) : firstHour + 1);
}

std::string TimeTableCell(int hour, bool secondHalf, int32_t count) {
    return common::TwoDigitText(hour) + (secondHalf ? ".30" : ".00") + common::RightAligned(count, 6);
}

}  // namespace processing
