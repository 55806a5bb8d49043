/*
 * Draws the counters of a selection on two successive screens: bars per band, then bars per half
 * hour beside a table of times that scrolls. The figures come ready-made from ComputeBandChart and
 * ComputeSlotGraph, so the code here only places and colours them. Later prints cover earlier
 * ones, which makes the drawing order part of the layout. The first screen waits for a key and
 * drops it; the key that ends the second is the result.
 */
#include "processing/time_graph_screen.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "platform/font.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/screen.h"
#include "processing/area_wait.h"
#include "processing/time_graph_tables.h"
#include "processing/waits.h"

namespace processing {
namespace {

const std::string kEsc(1, '\x1B');
const std::string kEnter(1, '\r');

void At(int row, int col, const std::string& text) {
    platform::Locate(row, col);
    platform::Print(text);
}

// A number as the screens print it: its text with the leading blank, then one blank.
std::string Item(int64_t value) { return platform::Str(value) + " "; }

// Index i stands for the same band in kBarRows, kCountColumns, kChartBandValues and both bar
// arrays, and the printed labels follow that order too. Reordering one of them means reordering
// all.
void BandChartScreen(ProcessingState& s, const SelectionCounts& c) {
    common::ScreenContext& ctx = s.ctx;
    const BandChart chart = ComputeBandChart(c.bandQsos, c.bandMultipliers, c.multiplierTotal);
    platform::SetColour(1, 1);
    common::DrawBoxEntry(ctx, 2, 1, 24, 80);
    platform::SetColour(3, 3);
    common::DrawBoxEntry(ctx, 3, 1, 23, 80);
    platform::SetColour(1, 3);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 4, " Resultaat van " + s.contest.StationCall + " ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(11, 6);
    At(19, 9, std::string(66, '\xB1'));
    platform::SetColour(11, 3);
    // The ticks replace single characters of the scale line just printed, so they must follow it.
    for (int column : chart.tickColumns) At(19, column, "\xB2");
    platform::SetColour(12);
    At(18, 70, Item(chart.largest));
    static constexpr int kBarRows[] = {7, 9, 11, 13, 15, 17};
    for (size_t i = 0; i < 6; ++i) {
        // A small count can round to a bar of no length: with 260 QSO's on the busiest band the
        // scale is 0.25, and a band with 1 QSO gets no bar. Its count still appears in row 20.
        if (chart.qsoBars[i] == 0) continue;
        platform::SetColour(15, 3);
        At(kBarRows[i], 10, std::string(static_cast<size_t>(chart.qsoBars[i]), '\xCD'));
    }
    // The multiplier bars start in the same column as the QSO bars and are drawn over them, so
    // this loop must come second. With bars of 40 and 12 characters, columns 10 .. 21 show the
    // multipliers and 22 .. 49 the rest of the QSO bar.
    for (size_t i = 0; i < 6; ++i) {
        if (chart.multiplierBars[i] == 0) continue;
        platform::SetColour(4, 4);
        At(kBarRows[i], 10, std::string(static_cast<size_t>(chart.multiplierBars[i]), '\xCD'));
    }
    platform::SetColour(1, 1);
    common::DrawBoxEntry(ctx, 5, 5, 19, 10);
    platform::SetColour(11);
    At(7, 6, "160");
    At(9, 7, "80");
    At(11, 7, "40");
    At(13, 7, "20");
    At(15, 7, "15");
    At(17, 6, " 10");
    platform::SetColour(11, 0);
    At(20, 9, "   160:      80:       40:       20:       15:       10:        ");
    static constexpr int kCountColumns[] = {16, 25, 35, 45, 55, 65};
    platform::SetColour(14);
    // Each count starts directly behind the colon of its label: the one after "160:" is in column
    // 15, so its count begins in 16.
    for (size_t i = 0; i < 6; ++i) At(20, kCountColumns[i], Item(c.bandQsos[kChartBandValues[i]]));
    platform::SetColour(15);
    At(20, 70, Item(chart.validTotal));
    platform::SetColour(7, 4);
    At(21, 9, std::string(65, ' '));
    At(21, 9, " Multi");
    platform::SetColour(15);
    // The colon falls in column 15 and the first count in 16, in line with the row above. That is
    // why the loop below starts at 1.
    platform::Print(":" + Item(c.bandMultipliers[kChartBandValues[0]]));
    for (size_t i = 1; i < 6; ++i) At(21, kCountColumns[i], Item(c.bandMultipliers[kChartBandValues[i]]));
    platform::SetColour(11);
    At(21, 70, Item(c.multiplierTotal));
    platform::SetColour(1, 3);
    platform::SelectFont(ctx.LabelFont);
    common::PrintAtCell(ctx, 23, 60, "Totaal" + platform::Str(chart.points) + " punten");
    platform::SelectFont(ctx.MainFont);
    common::ShowHelpLine(ctx, "Totaal[" + platform::Str(chart.validTotal) + "] QSO's. Multiplier:[" +
                                  platform::Str(c.multiplierTotal) + "].");
    std::string key;
    WaitKeyOrClickProcessing(ctx, key);  // any key or a double click goes on
}

// Shows 13 hours in rows 6 .. 18. Hour h owns slots 2h + 1 and 2h + 2: hour 0 has 1 and 2, hour 23
// has 47 and 48. `first` must therefore stay within 0 .. 11, as TimeTableFirstHour ensures.
void DrawTimeTable(int first, const SelectionCounts& c) {
    for (int h = first; h <= first + 12; ++h) {
        const int row = h - first + 6;
        platform::SetColour(15, 0);
        const std::string early = TimeTableCell(h, false, c.halfHours[static_cast<size_t>(2 * h + 1)]);
        const std::string late = TimeTableCell(h, true, c.halfHours[static_cast<size_t>(2 * h + 2)]);
        // The first five characters are the time, such as "05.30", and the rest is the count. The
        // cell is cut there to give each part its own colour.
        At(row, 2, early.substr(0, 5));
        platform::SetColour(14);
        platform::Print(early.substr(5));
        platform::SetColour(15);
        At(row, 15, late.substr(0, 5));
        platform::SetColour(14);
        platform::Print(late.substr(5));
    }
}

std::string HalfHourScreen(ProcessingState& s, const SelectionCounts& c) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 2, 1, 24, 80);
    platform::SetColour(1, 1);
    common::DrawBoxEntry(ctx, 5, 25, 23, 78);
    platform::SetColour(28);
    platform::SelectFont(ctx.LabelFont);
    common::PrintAtCell(ctx, 5.5f, 40, " Aantal per 30 min tijdseenheid ");
    platform::SelectFont(ctx.MainFont);
    const SlotGraph graph = ComputeSlotGraph(c.halfHours);
    platform::SetColour(3);
    const std::string largest = platform::Str(graph.largest);
    // The start column depends on the length, so that the number ends in column 75: " 250" starts
    // in 72.
    At(6, 76 - static_cast<int>(largest.size()), largest);
    for (int row : {22, 18, 14, 10, 6}) At(row, 77, "-");
    for (int slot = 1; slot <= 48; ++slot) {
        platform::SetColour(15, slot % 2 ? 7 : 3);
        // The bars are made of blanks, visible only by their background, which alternates to keep
        // neighbouring slots apart. Slot 1 is in column 29, slot 48 in 76.
        for (int row = graph.topRow[static_cast<size_t>(slot)]; row <= kSlotBottomRow; ++row) At(row, 28 + slot, " ");
    }
    platform::SetColour(15, 0);
    // Two columns make an hour, matching the slots: the 6 is in column 41, where slot 13 (06.00)
    // stands.
    At(22, 29, "0 . . . . . 6 . . . . . 12. . . . . 18. . . . 23");
    common::ShowHelpLine(ctx, "[Cursor] voor tijdschaal. [ESC]Terug");
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 3, 1, 19, 27);
    platform::SetColour(4, 0);
    common::DrawBoxEntry(ctx, 2, 1, 4, 27);
    platform::SetColour(14, 0);
    platform::SelectFont(ctx.TitleFont);
    common::PrintAtCell(ctx, 3, 7, " Tijdschaal ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(3, 0);
    At(5, 2, " UTC ..       UTC ..  ");
    platform::SetColour(4);
    At(5, 10, "QSO");
    At(5, 23, "QSO ");

    AreaSpot table;
    table.row = 5;
    table.rowLast = 19;
    table.columnFirst = 3;
    table.columnLast = 27;
    // The wheel is translated into keys. A blank is neither Up nor a leaving key, so the loop
    // below takes it as one hour down.
    table.wheelDown = " ";
    table.wheelUp = platform::ExtKey(platform::key::Up);
    const std::vector<AreaSpot> areas = {BackArrowArea(23, 74, 3, 1), table};
    int first = 0;
    for (;;) {
        first = TimeTableFirstHour(first);
        DrawTimeTable(first, c);
        const std::string key = WaitKeyOrAreas(s, areas, true);
        // Only these three keys leave. Up goes an hour back, and any other key goes an hour on.
        if (key == kEnter || key == kEsc || key == "S") return key;
        first = TimeTableAfterKey(first, key == platform::ExtKey(platform::key::Up));
    }
}

}  // namespace

std::string ShowTimeGraph(ProcessingState& s, const SelectionCounts& counts) {
    BandChartScreen(s, counts);
    return HalfHourScreen(s, counts);
}

}  // namespace processing
