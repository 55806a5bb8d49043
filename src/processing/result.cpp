#include "processing/result.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/results.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "processing/waits.h"

namespace processing {
namespace {

using common::RightAligned;

const std::string kEsc(1, '\x1B');
constexpr size_t kCount = 7;  // the result screens' number format "#######"

enum class Screen { Result, WacCq, Itu, Print, Leave };

void At(int row, int col, const std::string& text) {
    platform::Locate(row, col);
    platform::Print(text);
}

std::string Wait(ProcessingState& s, const char* mode) {
    std::string key = mode;
    WaitKeyOrClickProcessing(s.ctx, key);
    return key;
}

std::string QsoCountLine(const common::ResultTotals& t) { return platform::Str(t.recordCount) + " QSO's "; }

// The black panel of the zone screens with its rule and the QSO count; leaves the title font
// selected in colour 14.
void DrawZoneFrame(common::ScreenContext& ctx, const common::ResultTotals& t) {
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 5, 4, 20, 77);
    platform::SetColour(8);
    At(7, 6, std::string(70, '\xC4'));
    common::PrintCentred(ctx, 20, QsoCountLine(t));
    platform::SetColour(14);
    platform::SelectFont(ctx.TitleFont);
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
constexpr ZoneGrid kCqGrid{4, 0, 41, 9, 4, 4, ""};
constexpr ZoneGrid kItuGrid{9, 40, 5, 8, 12, 3, " "};

void DrawZoneGrid(common::ScreenContext& ctx, const common::ResultTotals& t, const ZoneGrid& g) {
    for (int i = 1; i <= 10; ++i) {
        for (int j = 0; j < g.columns; ++j) {
            const int z = i + 10 * j;
            const int32_t count = t.zone[z + g.slot];
            const int column = g.first + g.step * j;
            platform::SetColour(count >= 1 ? g.workedColour : 8);
            At(i + 8, column, " " + RightAligned(z, 2));
            if (count < 1) continue;
            platform::SetColour(7);
            platform::SelectFont(ctx.LabelFont);
            common::PrintAtCell(ctx, static_cast<float>(i + 8), static_cast<float>(column + g.countOffset),
                                g.countLead + RightAligned(count, 5, '.'));
            platform::SelectFont(ctx.MainFont);
        }
    }
}

Screen ShowResultScreen(ProcessingState& s, const common::ResultTotals& t) {
    common::ScreenContext& ctx = s.ctx;
    platform::SetColour(5, 5);
    common::DrawBoxEntry(ctx, 4, 2, 23, 79);
    platform::SetColour(23, 5);
    platform::SelectFont(ctx.CallLineFont);
    common::PrintCentredPixel(ctx, 23, s.callBanner);
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(0, 8);
    common::DrawBoxHalo(ctx, 5, 7, 20, 74);
    platform::SetColour(0, 0);
    common::DrawBoxEntry(ctx, 5, 7, 20, 74);
    platform::SetColour(8);
    At(7, 9, std::string(64, '\xC4'));
    common::PrintCentred(ctx, 20, QsoCountLine(t));
    platform::SetColour(14);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 5.8f, " Resultaat " + s.contest.ContestTitle + " ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(11);
    At(9, 17, " Band       QSO       Multi    Verschillende Zone's   ");
    platform::SetColour(7, 0);
    const char* const worked[] = {"", "WAC Continenten ", "CQ Zones .......", "ITU Zones ......", "", ""};
    const int32_t workedCount[] = {0, t.workedContinents, t.workedCq, t.workedItu, 0, 0};
    for (int r = 0; r < 6; ++r) {
        const int row = 10 + r;
        const int d = common::kBandRows[r].digit;
        if (r == 0)
            At(row, 18, "160    ");
        else
            At(row, 19, std::string(common::kBandRows[r].band) + "    ");
        platform::Print(RightAligned(t.qso[d], kCount));
        At(row, 36, RightAligned(t.multi[d], kCount));
        if (*worked[r]) {
            At(row, 47, worked[r]);
            platform::Print(RightAligned(workedCount[r], kCount));
        }
    }
    platform::SetColour(15);
    At(16, 17, "Totaal  ");
    platform::SetColour(14);
    platform::Print(RightAligned(t.validTotal, kCount));
    At(16, 36, RightAligned(t.multiTotal, kCount));
    platform::SetColour(7);
    At(18, 27, "Wedstrijdpunten: ");
    platform::SetColour(12);
    platform::Print(std::to_string(t.points) + " ");

    const std::string key = Wait(s, "INF");
    if (key == "A") return Screen::Print;
    if (key == "Z") return Screen::WacCq;
    return Screen::Leave;
}

Screen WacCqScreen(ProcessingState& s, const common::ResultTotals& t) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLine(ctx, "WAC en CQ zones. ITU[Z]ones. [A]fdruk. Elke toets terug.");
    platform::SetColour(8, 8);
    common::DrawBoxHalo(ctx, 5, 4, 20, 77);
    DrawZoneFrame(ctx, t);
    common::PrintAtCell(ctx, 6, 18, " WAC zones ");
    common::PrintAtCell(ctx, 6, 53, " CQ zones ");
    platform::SelectFont(ctx.MainFont);
    for (int i = 0; i < 6; ++i) {
        platform::SetColour(2);
        At(10 + i, 12, common::ResultLabels::Dotted.continents[i]);
        platform::SetColour(7);
        platform::Print(RightAligned(t.continent[i + 1], kCount));
    }
    DrawZoneGrid(ctx, t, kCqGrid);
    const std::string key = Wait(s, "INF");
    if (key == "A") return Screen::Print;
    if (key == kEsc) return Screen::Result;
    return Screen::Itu;
}

Screen ItuScreen(ProcessingState& s, const common::ResultTotals& t) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLine(ctx, "ITU zones. [A]fdruk. Elke toets terug.");
    DrawZoneFrame(ctx, t);  // over the first zone screen, whose halo stays
    common::PrintCentredPixel(ctx, 6, " ITU zones ");
    platform::SelectFont(ctx.MainFont);
    DrawZoneGrid(ctx, t, kItuGrid);
    const std::string key = Wait(s, "INF1");
    if (key == kEsc) return Screen::WacCq;
    if (key == "A") return Screen::Print;
    return Screen::Leave;
}

void PrintResult(ProcessingState& s, const common::ResultTotals& t) {
    common::WriteResultFile(common::ResultPrintLines(t, s.contest.StationCall, s.contest.ContestTitle, s.dateText,
                                                     platform::TimeText(), common::ResultLabels::Dotted));
    platform::OpenTextInViewer(common::kResultFile, false);
    platform::Pause(2);
}

}  // namespace

void ComputeResult(ProcessingState& s, bool countOnly) {
    // Passes over the log in blocks of whole records: memory stays the same whatever its size.
    common::ResultTotals t;
    s.qsoFile.ReadBlocks([&](std::string_view records) { common::ComputeResultMainMenu(records, t); });
    if (countOnly) return;
    s.qsoFile.ReadBlocks([&](std::string_view records) { common::TallyZonesMainMenu(records, s.prefixIndex, t); });

    Screen screen = Screen::Result;
    common::ShowHelpLine(s.ctx, "Tot. Wedstrijdpunten. [Z]ones. [A]fdruk. Elke toets terug.");
    for (;;) {
        switch (screen) {
            case Screen::Result: screen = ShowResultScreen(s, t); break;
            case Screen::WacCq: screen = WacCqScreen(s, t); break;
            case Screen::Itu: screen = ItuScreen(s, t); break;
            case Screen::Print: PrintResult(s, t); return;
            case Screen::Leave: return;
        }
    }
}

}  // namespace processing
