/*
 * Asks for confirmation and carries out the removal chosen in the menu, held in s.removal. The
 * confirmation leads either to RemoveDuplicates or back to the count; RemoveDuplicates shows its
 * outcome, waits for a key and goes back to log processing whatever the result.
 */
#include "dupecheck/removal.h"

#include "common/block_copy.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/message_panel.h"
#include "dupecheck/screens.h"
#include "platform/screen.h"

namespace dupecheck {

namespace {

void PrintAt(int row, int column, const std::string& text) {
    platform::Locate(row, column);
    platform::Print(text);
}

}  // namespace

Step ConfirmDuplicateRemoval(DupCheckState& s) {
    auto& ctx = s.ctx;
    common::DrawMessagePanelWith(ctx, common::panels::DupeCheckConfirm);
    const bool invalidate = s.removal == Removal::Invalidate;
    platform::SetColour(15, 0);
    PrintAt(19, 30, invalidate ? "   Ongeldig maken [J]a" : "      Verwijderen [J]a");
    common::ShowHelpLine(ctx, std::string(invalidate ? "[Ongeldig] maken dubbele QSO's."
                                                     : "[Verwijderen] van dubbele QSO's.") +
                                  " Toets [J] voor akkoord.");
    // The key string works both ways: it carries a mode word into the wait and holds the
    // operator's key afterwards.
    s.key = "STRT";
    common::WaitKeyOrClickDupCheck(ctx, s.key);
    return s.key == "J" ? Step::Remove : Step::Count;
}

Step RemoveDuplicates(DupCheckState& s) {
    const std::string backup = "Files\\" + s.qsoFileName;
    // With the data folder being Files the backup would be the log itself.
    if (common::AreSameFile(s.qsoPath, backup)) {
        ShowNotice(s, "Datamap is de FILES map:", "geen kopie, niets gewijzigd.");
        return Step::Return;
    }
    // Only a deletion needs the multiplier rule, to hand on the number of a dropped QSO; an
    // invalidation passes an empty one.
    const RemovalOutcome outcome =
        RemoveFromLog(s.qsoPath, backup, s.removal,
                      s.removal == Removal::Delete ? common::SuppliedMultiplierRule() : common::MultiplierRule());
    // Checked before the count is used: when no attempt succeeded, the count may stem from a pass
    // that was never written.
    if (!outcome.done) {
        ShowNotice(s, "Log is intussen gewijzigd.", "Niets gewijzigd.");
        return Step::Return;
    }
    const int32_t changed = outcome.changed;
    const std::string text = ResultText(s.removal, changed);
    if (changed != 0) {
        ShowNotice(s, text, "Oude file in FILES map: ", s.qsoFileName);
    } else {
        common::ShowHelpLine(s.ctx, "[Elke] toets verder.");
        common::DrawMessagePanel(s.ctx);
        platform::SetColour(15, 0);
        PrintAt(18, 30, text);
        s.key = "TERUG";
        common::WaitKeyOrClickDupCheck(s.ctx, s.key);
    }
    return Step::Return;
}

}  // namespace dupecheck
