/*
 * Asks whether the last record of `chosen.upTo` may go, and on "J" hands the same `chosen` to
 * DeleteQsoRecord with a multiplier rule taken from that record. The caller's screen is kept in
 * page 1 while the question, the announcement and a possible failure box are drawn over it. It
 * comes back after a cancel or a refusal, but not after a deletion, because the caller then starts
 * the program over.
 */
#include "processing/delete_screen.h"

#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/record_text.h"
#include "common/write_failure.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "processing/area_wait.h"
#include "processing/fonts.h"
#include "processing/qso_deletion.h"
#include "processing/waits.h"

namespace processing {

// An empty `upTo` returns before page 1 is saved, so that path leaves both the screen and the page
// untouched.
DeleteOutcome DeleteQso(ProcessingState& s, const DeletionChoice& chosen) {
    common::ScreenContext& ctx = s.ctx;
    if (chosen.upTo.empty()) return DeleteOutcome::Refused;  // no such QSO left to ask about
    const common::QsoRecord& qso = chosen.upTo.back();
    // Saved before the first drawing, since the cancel and both refusals below restore from it.
    platform::SavePage(1);
    const std::string call = common::TrimTrailingBlanks(qso.Get(common::QsoField::Call));
    DrawMessagePanelDialog(ctx);
    platform::SetColour(8, 0);
    platform::Locate(15, 17);
    platform::Print(std::string(48, '\xC4'));
    platform::SetColour(14);
    platform::SelectFont(ExtraFont(s, kFontLibLarge));
    common::PrintCentredPixel(ctx, 14, "QSO verwijderen ");
    platform::SelectFont(ExtraFont(s, kFontLibSmallPlus2));
    platform::SetColour(12, 0);
    common::PrintCentredPixel(ctx, 18, " QSO definitief verwijderen. ");
    platform::SelectFont(ctx.MainFont);
    platform::SetColour(7);
    common::PrintCentred(ctx, 20, call + " verwijderen? [J]a");
    common::ShowHelpLine(ctx, "Toets J voor definitief verwijderen. [ESC]Terug");

    const std::string key = WaitKeyOrAreas(s, {BackArrowArea(2, 74, 4, 1), BackArrowArea(23, 62, 8, 0)});
    // Only "J" confirms. Any other key, the keys of the two back arrows included, cancels before
    // the log is touched.
    if (key != "J") {
        platform::RestorePage(1);
        return DeleteOutcome::Cancelled;
    }
    platform::SetColour(15, 0);
    common::PrintCentred(ctx, 20, " " + call + " wordt verwijderd! ");
    // The rule comes from the QSO as it was shown, worked out while its record is still at hand.
    const common::MultiplierRule rule = common::RuleToMend(qso);
    common::QsoFile::WriteResult result{};
    try {
        result = DeleteQsoRecord(s.qsoFile, chosen, rule);
    } catch (const platform::RunError& e) {
        // Nothing was deleted (no rights, a full disk, access the new log could not keep): the
        // cause, file and folder, then back to the list as it stands.
        common::DrawWriteFailureBox(ctx, " QSO niet verwijderd ", common::DescribeWriteFailure(e, s.qsoFile.Path()),
                                    "Verhelp dit en verwijder de QSO opnieuw.");
        common::ShowHelpLine(ctx, "[Elke toets] terug naar het log");
        WaitAfterFailureProcessing(ctx);
        platform::RestorePage(1);
        return DeleteOutcome::Refused;
    }
    // Page 1 is left unrestored here: BrowseDeleteQso answers Deleted with Step::FullStart.
    if (result == common::QsoFile::WriteResult::Written) return DeleteOutcome::Deleted;
    // Nothing was deleted: the box says so in place of the deletion it announced.
    common::PrintCentred(ctx, 20, std::string(48, ' '));
    platform::SetColour(12, 0);
    common::PrintCentred(ctx, 20, kLogChangedNothingDeleted);
    common::ShowHelpLine(ctx, kLogChangedNothingDeleted);
    platform::PauseForKey(3);
    platform::RestorePage(1);
    return DeleteOutcome::Refused;
}

}  // namespace processing
