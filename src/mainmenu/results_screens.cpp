/*
 * Takes the results item from the log file to the screens and, on request, to a text file. One
 * pass over the log fills the band counters and points, a second fills continents and zones, both
 * adding to the same local totals. The finished totals go to the common screen routine, which gets
 * this program's texts, fonts and drawing steps as a ResultScreenVariant. How that routine ends
 * decides whether the print follows.
 */
#include "mainmenu/results_screens.h"

#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/result_screens.h"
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

using common::kResultFile;
using common::ResultTotals;

// The callbacks keep references into s, so the variant may be used only while s lives. ctx is
// itself a reference, so its capture binds to s.ctx and not to a local that ends with this
// function.
common::ResultScreenVariant ScreensOf(MainMenuState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::ResultScreenVariant v;
    v.helpLine = [&ctx](const std::string& text) { common::ShowHelpLine(ctx, text); };
    v.helpTexts = {"Tot. wedstrijdpunten [Z]ones. [A]fdruk. [ESC]Terug.",
                   "WAC en CQ zones. ITU[Z]ones. [A]fdruk. [ESC]Terug.",
                   "ITU zones. [A]fdruk. [ESC]Terug."};
    // The wait routine gets its own copy of the word to work on, and what it leaves there goes
    // back as the key.
    v.wait = [&ctx](const std::string& word) {
        std::string key = word;
        common::WaitKeyOrClickMainMenu(ctx, key);
        return key;
    };
    v.drawResultFrame = [&s, &ctx] {
        platform::SetColour(5, 5);
        common::DrawBoxHaloFramed(ctx, 4, 4, 22, 79);
        common::DrawBox(ctx, 4, 4, 22, 79);
        platform::SetColour(23, 5);
        // The call line font serves the station call alone; MainFont must be back before anything
        // else is printed.
        platform::SelectFont(ctx.CallLineFont);
        common::PrintCentredPixel(ctx, 23, " " + s.contest.StationCall + " ");
        platform::SelectFont(ctx.MainFont);
        platform::SetColour(8, 8);
        common::DrawBoxHaloFramed(ctx, 5, 7, 20, 74);
        platform::SetColour(0, 0);
        common::DrawBox(ctx, 5, 7, 20, 74);
    };
    v.drawHalo = [&ctx](float top, float left, float bottom, float right) {
        common::DrawBoxHaloFramed(ctx, top, left, bottom, right);
    };
    v.drawBox = [&ctx](float top, float left, float bottom, float right) {
        common::DrawBox(ctx, top, left, bottom, right);
    };
    v.mainFont = ctx.MainFont;
    v.titleFont = ctx.TitleFont;
    v.labelFont = ctx.LabelFont;
    v.title = " Resultaat " + s.contest.ContestTitle + " ";
    v.workedLabels = {"WAC Continenten ", "CQ Zones        ", "ITU Zones       "};
    v.continentLabels = common::ResultLabels::Plain.continents;
    v.cqTitleRow = 6;
    return v;
}

}  // namespace

void PrintResultMainMenu(MainMenuState& s, const ResultTotals& t) {
    // The date is the text kept in the state, while the time is read at the moment of printing.
    std::vector<std::string> lines = common::ResultPrintLines(t, s.contest.StationCall,
                                                      s.contest.ContestTitle, s.todayText,
                                                      platform::TimeText());
    // Written whole beside the old one and renamed over it: a full disk leaves no empty file.
    std::string text;
    for (const std::string& line : lines) text += line + platform::LineEnd;
    platform::WriteWholeFile(kResultFile, text);
    common::HandOffText(s.ctx, kResultFile);
    platform::Pause(2);
}

void MainMenuResults(MainMenuState& s) {
    // dataFolder ends in a backslash, which the folder test goes without: "C:\LOG\" becomes
    // "C:\LOG". An empty string stays empty, since the wrapped length just means the whole string.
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
    // With no file open the pass is skipped and t keeps its zeros; the index is still loaded and
    // the screens still appear.
    auto eachBlock = [&](const std::function<void(std::string_view)>& pass) {
        if (qso.IsOpen()) qso.ReadBlocks(pass);
    };
    eachBlock([&](std::string_view records) { common::ComputeResultMainMenu(records, t); });
    common::ShowHelpLine(s.ctx, "[Moment geduld]");
    // Loaded once, ahead of the second pass, so that every block is looked up in the same index.
    const common::PrefixIndex index = common::PrefixIndex::Load("Inifiles\\indexfle.ini");
    eachBlock([&](std::string_view records) { common::TallyZonesMainMenu(records, index, t); });
    // The log is closed before the screens wait for the user.
    qso.Close();

    if (common::ShowResultScreens(s.ctx, t, ScreensOf(s)) == common::ResultScreensEnd::Print)
        PrintResultMainMenu(s, t);
}

}  // namespace mainmenu
