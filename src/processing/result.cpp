/*
 * Counts the score of the log and, when asked for more than the counts, shows the result and zone
 * screens and prints the result. ComputeResult gathers all totals in one local object, which the
 * screens and the printout then share. ScreensOf gives the common screen code this program's
 * texts, fonts, frame and way of waiting; PrintResult runs when those screens end with the print
 * choice.
 */
#include "processing/result.h"

#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/result_screens.h"
#include "common/results.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/numtext.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "processing/waits.h"

namespace processing {
namespace {

// The functions stored here hold references to the state and its screen context, so the variant
// may not outlive them.
common::ResultScreenVariant ScreensOf(ProcessingState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::ResultScreenVariant v;
    v.helpLine = [&ctx](const std::string& text) { common::ShowHelpLine(ctx, text); };
    v.helpTexts = {"Tot. Wedstrijdpunten. [Z]ones. [A]fdruk. Elke toets terug.",
                   "WAC en CQ zones. ITU[Z]ones. [A]fdruk. Elke toets terug.",
                   "ITU zones. [A]fdruk. Elke toets terug."};
    // Coming back to the result screen leaves the help line of the zone screen.
    v.resultHelpEveryTime = false;
    v.wait = [&ctx](const std::string& word) {
        // The word is copied because the wait takes its argument by reference and leaves the key
        // in it; the copy is what the screens get back.
        std::string key = word;
        WaitKeyOrClickProcessing(ctx, key);
        return key;
    };
    v.drawResultFrame = [&s, &ctx] {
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
    };
    common::UseMeasuredBoxes(ctx, v);
    v.mainFont = ctx.MainFont;
    v.titleFont = ctx.TitleFont;
    v.labelFont = ctx.LabelFont;
    v.title = " Resultaat " + s.contest.ContestTitle + " ";
    v.workedLabels = {"WAC Continenten ", "CQ Zones .......", "ITU Zones ......"};
    v.continentLabels = common::ResultLabels::Dotted.continents;
    v.wacTitleRow = v.cqTitleRow = v.ituTitleRow = 6;
    return v;
}

void PrintResult(ProcessingState& s, const common::ResultTotals& t) {
    common::WriteResultFile(common::ResultPrintLines(t, s.contest.StationCall, s.contest.ContestTitle, s.dateText,
                                                     platform::TimeText(), common::ResultLabels::Dotted));
    // The text is handed over by file name, so the file has to be written first.
    common::HandOffText(s.ctx, common::kResultFile);
    platform::Pause(2);
}

}  // namespace

void ComputeResult(ProcessingState& s, bool countOnly) {
    // Passes over the log in blocks of whole records: memory stays the same whatever its size.
    common::ResultTotals t;
    s.qsoFile.ReadBlocks([&](std::string_view records) { common::ComputeResultMainMenu(records, t); });
    // A graph asked for by a selection that found nothing must not turn up before the next list.
    s.graphFlag = 0;
    if (countOnly) return;
    // The second pass adds to the same totals as the first. It comes after the count-only return,
    // so the main screen does not need the prefix index.
    s.qsoFile.ReadBlocks([&](std::string_view records) { common::TallyZonesMainMenu(records, s.prefixIndex, t); });

    if (common::ShowResultScreens(s.ctx, t, ScreensOf(s)) == common::ResultScreensEnd::Print)
        PrintResult(s, t);
}

}  // namespace processing
