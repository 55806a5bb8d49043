/*
 * Counts the rewritten records per band and shows them as a table with the contest points. The
 * records come from s.written, which the marking pass filled, so the log is not read again here.
 * CountBands makes the tally once, the first wait holds the previous screen, and DrawTable then
 * prints the tally through SevenPositions. After a second wait control goes back to the log
 * processing program.
 */
#include "multipliers/result.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "multipliers/handover.h"
#include "multipliers/panels.h"
#include "platform/files.h"
#include "platform/numtext.h"
#include "platform/screen.h"

namespace multipliers {

namespace {

// One table line. The index is the band digit under which CountBands tallies, so {10, "160    ",
// 28, 6} shows the records with code '6'. Label length and start column belong together: 28 + 7
// and 29 + 6 both put the QSO count at column 35, as does "Totaal  " from column 27.
struct BandRow {
    int row;
    const char* label;
    int column;
    int index;
};
constexpr BandRow kBandRows[] = {
    {10, "160    ", 28, 6}, {11, "80    ", 29, 8}, {12, "40    ", 29, 4},
    {13, "20    ", 29, 2},  {14, "15    ", 29, 5}, {15, "10    ", 29, 1},
};

void PrintAt(int row, int column, const std::string& text) {
    platform::Locate(row, column);
    platform::Print(text);
}

void DrawTable(MultiplierState& s, const BandCounts& counts) {
    auto& ctx = s.ctx;
    platform::SetColour(5, 5);
    common::DrawBox(ctx, 4, 20, 12, 61);
    common::DrawBoxHaloFramed(ctx, 12, 3, 22, 78);
    common::DrawBox(ctx, 12, 3, 22, 78);
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 5, 22, 22, 59);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 5, 22, 22, 59);

    platform::SetColour(8);
    PrintAt(7, 24, std::string(34, '\xC4'));
    platform::SetColour(14);
    PrintCentredInFont(s, ctx.ExtraFonts[kFontLargeLabel], 6, " Resultaat ");

    platform::SetColour(7, 4);
    PrintAt(9, 27, " Band       QSO       Multi ");
    platform::SetColour(7, 0);
    for (const BandRow& r : kBandRows) {
        PrintAt(r.row, r.column, r.label);
        platform::Print(SevenPositions(counts.qsos[r.index]));
        PrintAt(r.row, 46, SevenPositions(counts.multipliers[r.index]));
    }
    platform::SetColour(2);
    PrintAt(16, 27, "Totaal  ");
    platform::SetColour(14);
    platform::Print(SevenPositions(counts.validTotal));
    PrintAt(16, 46, SevenPositions(counts.multiplierTotal));

    platform::SetColour(7, 0);
    PrintAt(19, 27, "Wedstrijdpunten: ");
    platform::SetColour(4, 7);
    PrintAt(19, 46, SevenPositions(counts.points()) + " ");
}

}  // namespace

BandCounts CountBands(const std::vector<common::QsoRecord>& records) {
    BandCounts c;
    for (const common::QsoRecord& r : records) {
        const char band = r.Bytes()[13];
        // A blank or other character lands in element 0, which has no line in the table.
        const int b = band >= '0' && band <= '9' ? band - '0' : 0;
        ++c.qsos[b];
        if (r.IsMultiplierQso()) ++c.multipliers[b];
    }
    // The totals come from the score rule and not from adding up the lines. A multiplier QSO with
    // a blank band code therefore counts in the multiplier total while no band line shows it.
    const common::QsoScore score = common::ScoreOf(records);
    c.validTotal = score.validQsos;
    c.multiplierTotal = score.multiplierQsos;
    return c;
}

std::string SevenPositions(int64_t value) {
    std::string digits = std::to_string(value);
    // 42 gets five blanks in front. The size test also guards the subtraction, which is unsigned
    // and would wrap to a huge count for eight digits.
    if (digits.size() < 7) digits.insert(0, 7 - digits.size(), ' ');
    return digits;
}

void MultiplierResultScreen(MultiplierState& s) {
    auto& ctx = s.ctx;
    const BandCounts counts = CountBands(s.written);

    // This first wait keeps the previous step's screen readable; the table is drawn over it
    // afterwards.
    common::ShowHelpLine(ctx, "[Elke toets] verder.");
    std::string key = "RES";
    common::WaitKeyOrClickResult(ctx, key);

    common::ShowHelpLine(ctx, "Contest resultaat[" + platform::Str(counts.points()) +
                                  "] wedstrijdpunten.");
    DrawTable(s, counts);
    platform::CloseAllFiles();
    ShowStationBanner(s);

    key = "RES";
    common::WaitKeyOrClickResult(ctx, key);
    ReturnToProcessing(s);
}

}  // namespace multipliers
