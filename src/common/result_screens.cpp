/*
 * Draws a log's score as three screens and moves between them by key. ShowResultScreens loops over
 * a state: each screen function draws itself, waits for a key and returns the next state, until
 * that is Print or Leave. The totals are only read, so their sums must be up to date beforehand.
 * The variant's functions are called without a test, so each must be set first. Colour and font
 * are platform state shared by the drawing steps, which makes their order matter.
 */
#include "common/result_screens.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "platform/numtext.h"
#include "platform/screen.h"

namespace common {
namespace {

const std::string kEsc(1, '\x1B');
constexpr size_t kCount = 7;  // the screens' number format "#######"

enum class Screen { Result, WacCq, Itu, Print, Leave };

void At(int row, int col, const std::string& text) {
    platform::Locate(row, col);
    platform::Print(text);
}

std::string QsoCountLine(const ResultTotals& t) { return platform::Str(t.recordCount) + " QSO's "; }

// The zone screens' black panel with its rule and the QSO count.
void DrawZoneFrame(ScreenContext& ctx, const ResultTotals& t, const ResultScreenVariant& v) {
    platform::SetColour(0, 0);
    v.drawBox(5, 4, 20, 77);
    platform::SetColour(8);
    At(7, 6, std::string(70, '\xC4'));
    PrintCentred(ctx, 20, QsoCountLine(t));
}

// A grid of zones, ten a column: each zone's number, and for a worked zone its count with dots
// in front up to five characters.
struct ZoneGrid {
    int columns;       // 4 (CQ zones 1-40) or 9 (ITU zones 1-90)
    int slot;          // the zone's counter: zone + slot
    int first, step;   // screen column of grid column 0, and between grid columns
    int workedColour;
    int countOffset;   // the count's column after the number's
    const char* countLead;
};
// Numbers start at columns 41, 50, 59 and 68, and zone z is counted in slot z itself.
constexpr ZoneGrid kCqGrid{4, 0, 41, 9, 4, 4, ""};
// The last column starts at 5 + 8 * 8 = 69; zone 90 reads slot 130.
constexpr ZoneGrid kItuGrid{9, 40, 5, 8, 12, 3, " "};

// Goes row by row, while the zones run down the columns: zone 23 has i = 3 and j = 2, so the CQ
// grid puts its number on row 11 at column 59 and its count at column 63.
void DrawZoneGrid(ScreenContext& ctx, const ResultTotals& t, const ZoneGrid& g,
                  const ResultScreenVariant& v) {
    for (int i = 1; i <= 10; ++i) {
        for (int j = 0; j < g.columns; ++j) {
            const int z = i + 10 * j;
            const int32_t count = t.zone[static_cast<size_t>(z + g.slot)];
            const int column = g.first + g.step * j;
            platform::SetColour(count >= 1 ? g.workedColour : 8);
            At(i + 8, column, " " + RightAligned(z, 2));
            // An unworked zone shows its number alone, and the font has not been changed yet.
            if (count < 1) continue;
            platform::SetColour(7);
            platform::SelectFont(v.labelFont);
            PrintAtCell(ctx, static_cast<float>(i + 8), static_cast<float>(column + g.countOffset),
                        g.countLead + RightAligned(count, 5, '.'));
            // The next zone's number is printed in the main font again.
            platform::SelectFont(v.mainFont);
        }
    }
}

// The frame is drawn first because all the texts go over its panel. Key A asks for the print, Z
// goes on to the zone screens, and every other key leaves.
Screen ResultScreen(ScreenContext& ctx, const ResultTotals& t, const ResultScreenVariant& v,
                    bool first) {
    // With resultHelpEveryTime false, coming back from the zone screens redraws the screen but not
    // the help line.
    if (first || v.resultHelpEveryTime) v.helpLine(v.helpTexts[0]);
    v.drawResultFrame();
    platform::SetColour(8);
    At(7, 9, std::string(64, '\xC4'));
    PrintCentred(ctx, 20, QsoCountLine(t));
    platform::SetColour(14);
    platform::SelectFont(v.titleFont);
    PrintCentredPixel(ctx, 5.8f, v.title);
    platform::SelectFont(v.mainFont);
    platform::SetColour(11, 0);
    At(9, 17, " Band       QSO       Multi    Verschillende Zone's   ");
    platform::SetColour(7, 0);
    const int32_t workedCount[] = {t.workedContinents, t.workedCq, t.workedItu};
    for (int r = 0; r < 6; ++r) {
        const int row = 10 + r;
        // The counters are indexed by band digit, not by row: the first row, 160, reads digit 6.
        const int d = kBandRows[static_cast<size_t>(r)].digit;
        // "160" starts one column further left than the two-digit bands, so both texts end at
        // column 24 and the counts line up from column 25.
        if (r == 0)
            At(row, 18, "160    ");
        else
            At(row, 19, std::string(kBandRows[static_cast<size_t>(r)].band) + "    ");
        platform::Print(RightAligned(t.qso[static_cast<size_t>(d)], kCount));
        At(row, 36, RightAligned(t.multi[static_cast<size_t>(d)], kCount));
        // Rows 11 to 13 also carry the worked continents, CQ zones and ITU zones, in the order of
        // workedCount.
        if (r >= 1 && r <= 3) {
            At(row, 47, v.workedLabels[static_cast<size_t>(r - 1)]);
            platform::Print(RightAligned(workedCount[r - 1], kCount));
        }
    }
    platform::SetColour(15);
    // Eight characters from column 17 also end at column 24, which puts the total under the band
    // counts.
    At(16, 17, "Totaal  ");
    platform::SetColour(14);
    platform::Print(RightAligned(t.validTotal, kCount));
    At(16, 36, RightAligned(t.multiTotal, kCount));
    platform::SetColour(7);
    At(18, 27, "Wedstrijdpunten: ");
    platform::SetColour(12);
    platform::Print(std::to_string(t.points) + " ");

    const std::string key = v.wait("INF");
    if (key == "A") return Screen::Print;
    if (key == "Z") return Screen::WacCq;
    return Screen::Leave;
}

// Escape goes back to the result screen, A asks for the print, and any other key goes on to the
// ITU zones.
Screen WacCqScreen(ScreenContext& ctx, const ResultTotals& t, const ResultScreenVariant& v) {
    v.helpLine(v.helpTexts[1]);
    platform::SetColour(8, 8);
    v.drawHalo(5, 4, 20, 77);
    DrawZoneFrame(ctx, t, v);
    platform::SetColour(14);
    platform::SelectFont(v.titleFont);
    PrintAtCell(ctx, v.wacTitleRow, 18, " WAC zones ");
    PrintAtCell(ctx, v.cqTitleRow, 53, " CQ zones ");
    platform::SelectFont(v.mainFont);
    for (int i = 0; i < 6; ++i) {
        platform::SetColour(2, 0);
        At(10 + i, 12, v.continentLabels[static_cast<size_t>(i)]);
        platform::SetColour(7);
        // Continent slots start at 1, so row 10 shows slot 1 (AF) and row 15 slot 6 (EU). The
        // labels must follow the same order.
        platform::Print(RightAligned(t.continent[static_cast<size_t>(i + 1)], kCount));
    }
    DrawZoneGrid(ctx, t, kCqGrid, v);
    const std::string key = v.wait("INF");
    if (key == "A") return Screen::Print;
    if (key == kEsc) return Screen::Result;
    return Screen::Itu;
}

// Escape goes back one screen, to the continents and CQ zones, not to the result screen. A asks
// for the print and any other key leaves.
Screen ItuScreen(ScreenContext& ctx, const ResultTotals& t, const ResultScreenVariant& v) {
    v.helpLine(v.helpTexts[2]);
    DrawZoneFrame(ctx, t, v);  // over the first zone screen, whose halo stays
    platform::SetColour(14);
    platform::SelectFont(v.titleFont);
    PrintCentredPixel(ctx, v.ituTitleRow, " ITU zones ");
    platform::SelectFont(v.mainFont);
    DrawZoneGrid(ctx, t, kItuGrid, v);
    const std::string key = v.wait("INF1");
    if (key == kEsc) return Screen::WacCq;
    if (key == "A") return Screen::Print;
    return Screen::Leave;
}

}  // namespace

// Both functions hold ctx by reference, so the context must outlive the variant and its copies.
void UseMeasuredBoxes(ScreenContext& ctx, ResultScreenVariant& v) {
    v.drawHalo = [&ctx](float top, float left, float bottom, float right) {
        DrawBoxHalo(ctx, top, left, bottom, right);
    };
    v.drawBox = [&ctx](float top, float left, float bottom, float right) {
        DrawBoxEntry(ctx, top, left, bottom, right);
    };
}

ResultScreensEnd ShowResultScreens(ScreenContext& ctx, const ResultTotals& totals,
                                   const ResultScreenVariant& v) {
    Screen screen = Screen::Result;
    bool first = true;
    for (;;) {
        switch (screen) {
            case Screen::Result:
                screen = ResultScreen(ctx, totals, v, first);
                // Cleared after the first drawing, so a later return to this screen counts as a
                // repeat.
                first = false;
                break;
            case Screen::WacCq: screen = WacCqScreen(ctx, totals, v); break;
            case Screen::Itu: screen = ItuScreen(ctx, totals, v); break;
            case Screen::Print: return ResultScreensEnd::Print;
            case Screen::Leave: return ResultScreensEnd::Leave;
        }
    }
}

}  // namespace common
