/*
 * Gives the log its multiplier numbers against the prefix list and shows how the run went.
 * AssignMultipliers reads the list, draws the progress panel and has the log rewritten through a
 * callback, which leaves the numbered records in s.written and the counts in a local assignment.
 * These feed the finished panel, the work file and, through MultiplierState, the screens that
 * follow. The step it returns decides whether the unknown-prefix panel or the result comes next.
 */
#include "multipliers/pass.h"

#include <string>

#include "common/boxes.h"
#include "common/cell_text.h"
#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/multiplier_lists.h"
#include "common/qso_file.h"
#include "multipliers/assignment.h"
#include "multipliers/handover.h"
#include "multipliers/panels.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace multipliers {

namespace {

// The label on row 14 starts in column 15, so "QSO:" ends in column 18 and DrawPassDone can put
// the QSO count at 19. The bar takes columns 11 to 70 of row 18, the same 60 cells that
// DrawPassDone paints over; a cell moved here must move there too.
void DrawProgressPanel(MultiplierState& s) {
    auto& ctx = s.ctx;
    platform::SetColour(15, 4);
    common::PrintCentred(ctx, 13, " Moment geduld ");
    platform::SetColour(0, 0);
    common::DrawBoxHaloFramed(ctx, 13, 10, 21, 71);
    platform::SetColour(0, 0);
    common::DrawBox(ctx, 13, 10, 21, 71);
    ShowStationBanner(s);
    platform::SetColour(1, 1);
    common::DrawBox(ctx, 17, 9, 19, 72);
    platform::SetColour(3);
    platform::Locate(18, 11);
    platform::Print(std::string(60, '\xB0'));
    platform::SetColour(7, 0);
    platform::Locate(14, 15);
    platform::Print("QSO:         Aantal gevonden multipliers: ");
}

// What the panel shows once the pass is done: the full bar, the last QSO and the count found.
void DrawPassDone(const MultiplierState& s) {
    // An empty or missing log leaves the panel as it was drawn, with the bar unfilled and no
    // counts.
    const auto n = static_cast<int32_t>(s.written.size());
    if (n == 0) return;
    platform::SetColour(1, 7);
    platform::Locate(18, 11);
    platform::Print(std::string(60, ' '));
    platform::SetColour(15, 0);
    if (s.found > 0) {
        platform::Locate(14, 56);
        platform::Print(platform::NumberText(s.found));
    }
    platform::Locate(14, 19);
    platform::Print(platform::NumberText(n));
}

}  // namespace

Step AssignMultipliers(MultiplierState& s) {
    common::MultiplierPrefixList list;
    common::ReadMultiplierPrefixList(list);

    common::QsoFile log(s.qsoPath, common::QsoFile::Access::ReadOnly);
    common::ShowHelpLine(s.ctx, "Multipliers zoeken uit" +
                                    platform::Str(static_cast<int64_t>(list.entries.size())) +
                                    " prefixen en" + platform::Str(log.Count()) + " QSO's.");
    DrawProgressPanel(s);

    Assignment assignment;
    // Works on the records the rewrite hands over and changes them in place. The copy into
    // s.written comes after ApplyAssignment, so it holds the new numbers. A later call replaces
    // both results, so nothing of a refused attempt adds up with the next one.
    auto mark = [&](std::vector<common::QsoRecord>& records) {
        assignment = AssignMultiplierNumbers(records, list, s.contest.ClockMode);
        ApplyAssignment(assignment, records);
        s.written = records;
    };
    bool done = false;
    for (int attempt = 1; attempt <= kRewriteAttempts && !done; ++attempt) {
        // The identity is taken afresh for each attempt. With the identity of the refused attempt,
        // a retry would be compared with a log that is already gone and be refused again.
        log.Refresh();
        const platform::FileIdentity expected = log.Identity();
        if (expected.size < 0) {
            // No log yet: nothing to mark, and nothing is created for it.
            std::vector<common::QsoRecord> none;
            // Run on an empty list all the same, so that s.written and the counts are set along
            // the same path as for a real log.
            mark(none);
            done = true;
        } else {
            done = common::RewriteQsoFile(s.qsoPath, expected, mark) ==
                   common::QsoFile::WriteResult::Written;
        }
    }
    log.Close();
    if (!done) {
        // No failure of the file: other workstations kept writing it. Said as such on the
        // general screen, whose keys start the pass again or end.
        s.errorNumber = platform::err::PathFileAccess;
        s.errorFile = platform::ResolvePath(s.qsoPath);
        s.errorCause = "Log is intussen gewijzigd";
        return Step::ErrorScreen;
    }
    // The counts are stored before DrawPassDone, which reads s.found.
    s.found = assignment.found;
    s.marked = assignment.marked;
    DrawPassDone(s);
    platform::WriteWholeFile(ScanFile, ScanFileBytes(list, assignment));
    return s.marked > 0 ? Step::UnknownPanel : Step::Result;
}

void ShowUnknownPrefixPanel(MultiplierState& s) {
    auto& ctx = s.ctx;
    DrawMessagePanelMultiplier(s);
    platform::Locate(15, 26);
    platform::Print(" Er zijn onbekende prefixen (" + platform::Str(s.marked) + " )");
    platform::Locate(16, 26);
    platform::Print(" Ze zijn gemerkt met de multi 'SPEC' ");
    platform::SetColour(15);
    PrintCentredInFont(s, ctx.ExtraFonts[kFontReduced], 21, " Corrigeer de call of de Multiplier. ");
    platform::SetColour(11);
    platform::Locate(18, 26);
    platform::Print(" Ga naar 'QSO's selecteren' en kies");
    platform::Locate(19, 26);
    platform::Print(" daar voor 'QSO GEMERKT'.");
    platform::SetColour(14);
    PrintCentredInFont(s, ctx.ExtraFonts[kFontLargeLabel], 13, "Onbekende prefixen gevonden");
    common::ShowHelpLine(ctx, "Raadpleeg de HELP file. [Elke] toets verder.");
    // Emptied first because the wait is handed this string, which can still hold an earlier
    // answer.
    s.key.clear();
    common::WaitKeyOrClickResult(ctx, s.key);
    ReturnToProcessing(s);
}

}  // namespace multipliers
