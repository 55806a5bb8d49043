// The figures of the time graph, apart from drawing: the band chart (bar lengths, axis ticks,
// totals and points of a selection) and the half-hour graph (the top row of every column and
// the hours of the scrollable time table).
//
// The chart's scale is a single-precision number, as the screens have always drawn it: a
// largest band count of 50 gives 1.3 a little below, so the ticks fall in columns 10, 22, 35,
// 48 and 61. Rounding to the nearest whole number takes a half to the even neighbour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace processing {

// Band rows of the chart from the top (160, 80, 40, 20, 15, 10 m) as band-code values.
inline constexpr std::array<int, 6> kChartBandValues{6, 8, 4, 2, 5, 1};

struct BandChart {
    int32_t validTotal = 0;  // QSOs on the six bands
    int32_t largest = 0;     // largest count of band values 1 to 8 (3 and 7 included)
    float scale = 0;         // columns per QSO; 0 when the largest count is 0
    std::vector<int> tickColumns;   // screen columns of the axis ticks, left to right
    std::array<int, 6> qsoBars{};   // bar lengths in columns, rows from the top
    std::array<int, 6> multiplierBars{};
    int64_t points = 0;  // valid total times the multiplier QSOs
};

// From the selection's counts per band value (0-10) and its multiplier QSOs. With no QSO on
// band values 1-8 there is no scale: no bars and no ticks.
BandChart ComputeBandChart(const std::array<int32_t, 11>& qsoCounts,
                           const std::array<int32_t, 11>& multiplierCounts,
                           int32_t multiplierTotal);

// Half-hour slot k (1-48) is drawn in column 28 + k, from its top row down to row 22.
inline constexpr int kSlotBottomRow = 22;
struct SlotGraph {
    int32_t largest = 0;
    std::array<int, 49> topRow{};  // by slot 1..48; 22 for an empty slot
};
// With no QSO in any of the 48 slots every column stands on row 22 only.
SlotGraph ComputeSlotGraph(const std::array<int32_t, 51>& halfHourCounts);

// The time table shows 13 hours from its first hour; a first hour that would run past 23
// becomes 11.
int TimeTableFirstHour(int firstHour);
// After a key: Up (or a wheel step up) one hour earlier, never before 0; any other key one
// hour later.
int TimeTableAfterKey(int firstHour, bool up);
// "HH.00" or "HH.30" followed by the slot's count right-aligned in 6 characters.
std::string TimeTableCell(int hour, bool secondHalf, int32_t count);

}  // namespace processing
