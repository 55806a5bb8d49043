// The time graph's figures: ticks and bars of the band chart, rows of the half-hour columns and
// the hours of the time table.
#include <gtest/gtest.h>

#include "processing/time_graph_tables.h"

using processing::ComputeBandChart;
using processing::ComputeSlotGraph;

namespace {
std::array<int32_t, 11> Counts(std::initializer_list<std::pair<int, int32_t>> byValue) {
    std::array<int32_t, 11> c{};
    for (auto [v, n] : byValue) c[v] = n;
    return c;
}
}  // namespace

TEST(BandChart, TicksFollowTheSinglePrecisionScale) {
    struct Case {
        int32_t largest;
        std::vector<int> ticks;
    };
    for (const Case& c : {Case{50, {10, 22, 35, 48, 61}},  // 1.3 a little below
                          Case{130, {10}},                 // 13 ticks become 1 of 100
                          Case{250, {10, 35}},             // 25 -> 2.5 -> 2 of 100
                          Case{5, {}},                     // 0.5 -> 0 ticks
                          Case{65, {10, 20, 30, 40, 50, 60}}}) {  // 6.5 -> 6
        SCOPED_TRACE(c.largest);
        const auto chart = ComputeBandChart(Counts({{2, c.largest}}), {}, 0);
        EXPECT_EQ(chart.largest, c.largest);
        EXPECT_EQ(chart.tickColumns, c.ticks);
        EXPECT_EQ(chart.qsoBars[3], 65) << "the largest band's bar is 65 columns";
    }
}

TEST(BandChart, BarsTotalsAndPointsPerBandRow) {
    // 160: 40 (10 mult), 80: 20, 40: 1, 20: 0, 15: 3, 10: 2; plus codes 0 and 9, which count
    // nowhere but in no total.
    const auto chart = ComputeBandChart(Counts({{6, 40}, {8, 20}, {4, 1}, {5, 3}, {1, 2}, {0, 7}, {9, 4}}),
                                        Counts({{6, 10}, {5, 1}}), 11);
    EXPECT_EQ(chart.validTotal, 66);
    EXPECT_EQ(chart.points, 66 * 11);
    // scale 65/40 = 1.625: 65, 32.5 -> 32, 1.625 -> 2, 0, 4.875 -> 5, 3.25 -> 3
    EXPECT_EQ(chart.qsoBars, (std::array<int, 6>{65, 32, 2, 0, 5, 3}));
    EXPECT_EQ(chart.multiplierBars, (std::array<int, 6>{16, 0, 0, 0, 2, 0}));
}

TEST(BandChart, NoScaleWithoutQsosOnBandValuesOneToEight) {
    // Only "Ong" QSOs (value 0): nothing to draw, no division.
    auto chart = ComputeBandChart(Counts({{0, 12}}), {}, 0);
    EXPECT_EQ(chart.largest, 0);
    EXPECT_TRUE(chart.tickColumns.empty());
    EXPECT_EQ(chart.qsoBars, (std::array<int, 6>{}));
    // Only value 3 (no band): it sets the scale, but no bar and no valid QSO.
    chart = ComputeBandChart(Counts({{3, 9}}), {}, 0);
    EXPECT_EQ(chart.largest, 9);
    EXPECT_EQ(chart.validTotal, 0);
    EXPECT_EQ(chart.qsoBars, (std::array<int, 6>{}));
}

TEST(SlotGraph, RowsFromTheLargestSlot) {
    std::array<int32_t, 51> slots{};
    slots[1] = 1;   // 22 - 3.75 = 18.25 -> 18
    slots[2] = 2;   // 22 - 7.5 = 14.5 -> 14 (even)
    slots[48] = 4;  // the largest reaches row 7
    slots[49] = 99;  // outside the 48 shown slots: not the largest
    const auto g = ComputeSlotGraph(slots);
    EXPECT_EQ(g.largest, 4);
    EXPECT_EQ(g.topRow[1], 18);
    EXPECT_EQ(g.topRow[2], 14);
    EXPECT_EQ(g.topRow[3], 22);
    EXPECT_EQ(g.topRow[48], 7);

    const auto empty = ComputeSlotGraph({});
    EXPECT_EQ(empty.largest, 0);
    for (int slot = 1; slot <= 48; ++slot) EXPECT_EQ(empty.topRow[slot], 22);
}

TEST(TimeTable, ThirteenHoursBetweenZeroAndTwentyThree) {
    EXPECT_EQ(processing::TimeTableAfterKey(0, true), 0);
    EXPECT_EQ(processing::TimeTableAfterKey(5, true), 4);
    EXPECT_EQ(processing::TimeTableAfterKey(10, false), 11);
    EXPECT_EQ(processing::TimeTableAfterKey(11, false), 11);
    EXPECT_EQ(processing::TimeTableAfterKey(11, true), 10);
    EXPECT_EQ(processing::TimeTableCell(7, false, 12), "07.00    12");
    EXPECT_EQ(processing::TimeTableCell(23, true, 0), "23.30     0");
}
