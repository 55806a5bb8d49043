#include "mainmenu/results_screens.h"

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/qso_file.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/screen.h"

namespace mainmenu {
namespace {

using common::kBandRows;
using common::kResultFile;
using common::ResultTotals;
using common::RightAligned;

const std::string kEsc(1, '\x1B');

enum class Screen { Result, WacCq, Itu, Print, Leave };

void At(int row, int col, const std::string& text) {
    platform::Locate(row, col);
    platform::Print(text);
}

std::string CountLine(const ResultTotals& t) {
    return platform::Str(static_cast<int64_t>(t.recordCount)) + " QSO's ";
}

std::string Wait(MainMenuState& s, const char* mode) {
    std::string key = mode;
    common::WaitKeyOrClickMainMenu(s.ctx, key);
    return key;
}

Screen ResultScreen(MainMenuState& s, const ResultTotals& t) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLine(ctx, "Tot. wedstrijdpunten [Z]ones. [A]fdruk. [ESC]Terug.");
    platform::SetColour(5, 5);
    common::DrawBoxHaloFramed(ctx, 4, 4, 22, 79);
    common::DrawBox(ctx, 4, 4, 22, 79);
    platform::SetColour(23, 5);
    platform::SelectFont(ctx.CallLineFont);
    common::PrintCentredPixel(ctx, 23, " " + s.contest.StationCall + " ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 5, 7, 20, 74);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 5, 7, 20, 74);
    platform::SetColour(8);
    At(7, 9, std::string(64, '\xC4'));
    common::PrintCentred(ctx, 20, CountLine(t));
    platform::SetColour(14);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 5.8f, " Resultaat " + s.contest.ContestTitle + " ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(11, 0);
    At(9, 17, " Band       QSO       Multi    Verschillende Zone's   ");
    platform::SetColour(7, 0);
    const std::string worked[] = {"", "WAC Continenten ", "CQ Zones        ",
                                  "ITU Zones       ", "", ""};
    const int32_t workedCount[] = {0, t.workedContinents, t.workedCq, t.workedItu, 0, 0};
    for (int r = 0; r < 6; ++r) {
        const int row = 10 + r;
        const int d = kBandRows[r].digit;
        if (r == 0)
            At(row, 18, "160    ");
        else
            At(row, 19, std::string(kBandRows[r].band) + "    ");
        At(row, 25, RightAligned(t.qso[d], 7));
        At(row, 36, RightAligned(t.multi[d], 7));
        if (!worked[r].empty()) {
            At(row, 47, worked[r]);
            At(row, 63, RightAligned(workedCount[r], 7));
        }
    }
    platform::SetColour(15);
    At(16, 17, "Totaal  ");
    platform::SetColour(14);
    At(16, 25, RightAligned(t.validTotal, 7));
    At(16, 36, RightAligned(t.multiTotal, 7));
    platform::SetColour(7);
    At(18, 27, "Wedstrijdpunten: ");
    platform::SetColour(12);
    platform::Print(std::to_string(t.points) + " ");

    std::string key = Wait(s, "INF");
    if (key == "Z") return Screen::WacCq;
    if (key == "A") return Screen::Print;
    return Screen::Leave;
}

// The count of a worked zone: right-aligned in 5, filled on the left with dots.
std::string DottedCount(int32_t n) { return RightAligned(n, 5, '.'); }

Screen WacCqScreen(MainMenuState& s, const ResultTotals& t) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLine(ctx, "WAC en CQ zones. ITU[Z]ones. [A]fdruk. [ESC]Terug.");
    platform::SetColour(8, 8);
    common::DrawBoxHaloFramed(ctx, 5, 4, 20, 77);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 5, 4, 20, 77);
    platform::SetColour(8);
    At(7, 6, std::string(70, '\xC4'));
    common::PrintCentred(ctx, 20, CountLine(t));
    platform::SetColour(14);
    platform::SelectFont(ctx.TitleFont);
    common::PrintAtCell(ctx, 5.8f, 18, " WAC zones ");
    common::PrintAtCell(ctx, 6, 53, " CQ zones ");
    platform::SelectFont(ctx.MainFont);
    static const char* const kNames[] = {"AF Africa       ", "AZ Azie         ",
                                         "NA Noord America", "ZA Zuid America ",
                                         "OC Oceanie      ", "EU Europa       "};
    for (int i = 0; i < 6; ++i) {
        platform::SetColour(2, 0);
        At(10 + i, 12, kNames[i]);
        platform::SetColour(7);
        platform::Print(RightAligned(t.continent[i + 1], 7));
    }
    for (int j = 0; j <= 3; ++j) {
        for (int i = 1; i <= 10; ++i) {
            const int z = i + 10 * j;
            const bool worked = t.zone[z] >= 1;
            platform::SetColour(worked ? 4 : 8);
            At(i + 8, 41 + 9 * j, " " + RightAligned(z, 2));
            if (worked) {
                platform::SetColour(7);
                platform::SelectFont(ctx.LabelFont);
                common::PrintAtCell(ctx, static_cast<float>(i + 8), static_cast<float>(45 + 9 * j),
                                    DottedCount(t.zone[z]));
                platform::SelectFont(ctx.MainFont);
            }
        }
    }
    std::string key = Wait(s, "INF");
    if (key == "A") return Screen::Print;
    if (key == kEsc) return Screen::Result;
    return Screen::Itu;
}

Screen ItuScreen(MainMenuState& s, const ResultTotals& t) {
    common::ScreenContext& ctx = s.ctx;
    common::ShowHelpLine(ctx, "ITU zones. [A]fdruk. [ESC]Terug.");
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 5, 4, 20, 77);
    platform::SetColour(8);
    At(7, 6, std::string(70, '\xC4'));
    platform::SetColour(14);
    platform::SelectFont(ctx.TitleFont);
    common::PrintCentredPixel(ctx, 5.8f, " ITU zones ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(8);
    common::PrintCentred(ctx, 20, CountLine(t));
    for (int j = 0; j <= 8; ++j) {
        for (int i = 1; i <= 10; ++i) {
            const int z = i + 10 * j;
            const bool worked = t.zone[z + 40] >= 1;
            platform::SetColour(worked ? 12 : 8);
            At(i + 8, 5 + 8 * j, " " + RightAligned(z, 2));
            if (worked) {
                platform::SetColour(7);
                platform::SelectFont(ctx.LabelFont);
                common::PrintAtCell(ctx, static_cast<float>(i + 8), static_cast<float>(8 + 8 * j),
                                    " " + DottedCount(t.zone[z + 40]));
                platform::SelectFont(ctx.MainFont);
            }
        }
    }
    std::string key = Wait(s, "INF1");
    if (key == kEsc) return Screen::WacCq;
    if (key == "A") return Screen::Print;
    return Screen::Leave;
}

}  // namespace

void PrintResultMainMenu(MainMenuState& s, const ResultTotals& t) {
    std::vector<std::string> lines = common::ResultPrintLines(t, s.contest.StationCall,
                                                      s.contest.ContestTitle, s.todayText,
                                                      platform::TimeText());
    // Written whole beside the old one and renamed over it: a full disk leaves no empty file.
    std::string text;
    for (const std::string& line : lines) text += line + platform::LineEnd;
    platform::WriteWholeFile(kResultFile, text);
    platform::OpenTextInViewer(kResultFile, false);
    platform::Pause(2);
}

void MainMenuResults(MainMenuState& s) {
    const std::string folder = s.dataFolder.substr(0, s.dataFolder.size() - 1);
    if (!platform::FolderExists(folder)) throw platform::RunError(platform::err::PathNotFound);
    if (!platform::FolderExists("Inifiles")) throw platform::RunError(platform::err::PathNotFound);

    ResultTotals t;
    // Two passes in blocks of whole records, so a log of any size takes the same memory. The
    // file is only read: a missing one counts no QSOs and is not created, and a file name that
    // would leave the data folder reads as no QSOs.
    common::QsoFile qso;
    if (platform::IsSafePathName(s.qsoFileName))
        qso.Open(s.dataFolder + s.qsoFileName, common::QsoFile::Access::ReadOnly);
    auto eachBlock = [&](const std::function<void(std::string_view)>& pass) {
        if (qso.IsOpen()) qso.ReadBlocks(pass);
    };
    eachBlock([&](std::string_view records) { common::ComputeResultMainMenu(records, t); });
    common::ShowHelpLine(s.ctx, "[Moment geduld]");
    const common::PrefixIndex index = common::PrefixIndex::Load("Inifiles\\indexfle.ini");
    eachBlock([&](std::string_view records) { common::TallyZonesMainMenu(records, index, t); });
    qso.Close();

    Screen screen = Screen::Result;
    for (;;) {
        switch (screen) {
            case Screen::Result: screen = ResultScreen(s, t); break;
            case Screen::WacCq: screen = WacCqScreen(s, t); break;
            case Screen::Itu: screen = ItuScreen(s, t); break;
            case Screen::Print: PrintResultMainMenu(s, t); return;
            case Screen::Leave: return;
        }
    }
}

}  // namespace mainmenu
