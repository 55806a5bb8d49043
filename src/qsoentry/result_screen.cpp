/*
 * Counts the log, shows the score on the shared result screens and prints it on request.
 * ComputeResultEntry fills one set of totals, which the screens and the print both use, so they
 * agree even if the log changes meanwhile. ScreensOf supplies what is particular to this program:
 * help texts, frame, fonts, labels and the way to wait for a key.
 */
#include "qsoentry/result_screen.h"

#include "common/hand_off.h"
#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/qso_file.h"
#include "common/result_screens.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "qsoentry/fonts.h"
#include "qsoentry/input.h"

namespace qsoentry {

namespace {

// The callbacks hold references to s and its context, so the returned variant must not outlive the
// state.
common::ResultScreenVariant ScreensOf(EntryState& s) {
    common::ScreenContext& ctx = s.ctx;
    common::ResultScreenVariant v;
    v.helpLine = [&ctx](const std::string& text) { common::ShowHelpLineEntry(ctx, text); };
    v.helpTexts = {"Tot. wedstrijdpunten [Z]ones. [A]fdruk. [ESC]Terug.",
                   "WAC en CQ zones. ITU[Z]ones. [A]fdruk. [ESC]Terug.",
                   "ITU zones. [A]fdruk. [ESC]Terug."};
    // The word goes in as the context of the wait and is overwritten with the key, which is handed
    // back as a copy.
    v.wait = [&s](const std::string& word) {
        s.KeyWaitWord = word;
        WaitKeyOrClickEntry(s, s.KeyWaitWord);
        return s.KeyWaitWord;
    };
    v.drawResultFrame = [&s, &ctx] {
        platform::SetColour(1, 1);
        common::DrawBoxEntry(ctx, 2, 1, 24, 80);
        platform::SetColour(5, 5);
        common::DrawBoxEntry(ctx, 3, 1, 23, 80);
        platform::SetColour(23, 5);
        Select(s, FontMonoMinus2);
        common::PrintCentredPixel(ctx, 23, s.StationCallText);
        SelectScreenFont(s);
        platform::SetColour(8, 8);
        common::DrawBoxHalo(ctx, 5, 7, 20, 74);
        platform::SetColour(0, 0);
        common::DrawBoxEntry(ctx, 5, 7, 20, 74);
    };
    common::UseMeasuredBoxes(ctx, v);
    v.mainFont = ctx.MainFont;
    v.titleFont = Font(s, FontMonoPlus2);
    v.labelFont = Font(s, FontDejaSmall);
    v.title = " Resultaat " + s.ContestTitle + " ";
    // The three labels are padded to the same 16 characters; keep that width when a text changes.
    v.workedLabels = {"WAC Continenten ", "CQ Zones        ", "ITU Zones       "};
    v.continentLabels = common::ResultLabels::Plain.continents;
    return v;
}

}  // namespace

common::ResultTotals ComputeResultEntry(EntryState& s) {
    common::ResultTotals t;
    // Two passes in blocks of whole records: the same memory whatever the log's size.
    common::QsoFile log(s.QsoFilePath, common::QsoFile::Access::ReadOnly);
    // ReadBlocks calls this for each block, so the totals are created once outside and added to.
    // The second pass continues in the same t and needs the prefix index that OpenFiles loads.
    log.ReadBlocks([&](std::string_view records) { common::ComputeResultMainMenu(records, t); });
    common::ShowHelpLineEntry(s.ctx, "[Moment geduld]");
    log.ReadBlocks(
        [&](std::string_view records) { common::TallyZonesMainMenu(records, s.PrefixIndex, t); });
    return t;
}

void EntryResultScreen(EntryState& s) {
    const common::ResultTotals t = ComputeResultEntry(s);
    // Leaving the screens in another way than by print writes no file.
    if (common::ShowResultScreens(s.ctx, t, ScreensOf(s)) == common::ResultScreensEnd::Print)
        PrintResultEntry(s, t);
}

void PrintResultEntry(EntryState& s, const common::ResultTotals& t) {
    common::WriteResultFile(common::ResultPrintLines(t, s.StationCall, s.ContestTitle,
                                                     s.DutchDateText, platform::TimeText()));
    // The viewer is given the path of the file, so the file has to be written before this call.
    common::HandOffText(s.ctx, common::kResultFile);
    platform::Pause(2);
}

}  // namespace qsoentry
