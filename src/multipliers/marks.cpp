/*
 * Looks through the log for multiplier numbers and, if one is found, asks before they are
 * replaced. The answer leads to the assignment step, to the end of the program or back to log
 * processing.
 */
#include "multipliers/marks.h"

#include <algorithm>

#include "common/help_line.h"
#include "common/key_click_wait.h"
#include "common/qso_file.h"
#include "multipliers/handover.h"
#include "multipliers/panels.h"
#include "platform/runtime.h"
#include "platform/screen.h"

namespace multipliers {

Step CheckExistingMarks(MultiplierState& s) {
    common::ShowHelpLine(s.ctx, "[ESC]terug ");
    const auto view = common::QsoFile(s.qsoPath, common::QsoFile::Access::ReadOnly).ReadView();
    if (std::none_of(view.records.begin(), view.records.end(),
                     [](const common::QsoRecord& r) { return r.Multiplier() != 0; }))
        return Step::Assign;

    DrawMessagePanelMultiplier(s);
    platform::SetColour(12);
    platform::Locate(16, 27);
    platform::Print("Er zijn al Multipliers aangebracht.");
    platform::SetColour(15);
    platform::Locate(18, 27);
    platform::Print("Deze gaan dan weg. Doorgaan [J]a?");

    // Keys typed before the question appeared are thrown away, so that they cannot answer it.
    DrainKeyboardMultiplier(s);
    s.key = common::WaitKeyOrClick(s.ctx, common::MultiplierMarksKeyClickVariant(s.ctx)).key;
    if (s.key == "J") return Step::Assign;
    if (s.key == "@") platform::NormalEnd();
    // Does not return, so this path needs no Step value.
    ReturnToProcessing(s);
}

}  // namespace multipliers
