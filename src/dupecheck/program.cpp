#include "dupecheck/program.h"

#include <exception>

#include "dupecheck/removal.h"
#include "dupecheck/screens.h"
#include "platform/errors.h"

namespace dupecheck {

namespace {

Step RunStep(DupCheckState& s, Step step) {
    switch (step) {
        case Step::Setup:
            DupCheckSetup(s);
            return Step::Scan;
        case Step::Scan:
            ScanDuplicates(s);
            return Step::Count;
        case Step::Count:
            return ShowDuplicateCount(s);
        case Step::Listing:
            ListDuplicateCalls(s);
            return Step::Menu;
        case Step::Menu:
            return DuplicateActionMenu(s);
        case Step::Confirm:
            return ConfirmDuplicateRemoval(s);
        case Step::Remove:
            return RemoveDuplicates(s);
        case Step::Return:
            ReturnToProcessing(s);
        case Step::ErrorScreen:
            DupCheckErrorScreen(s);
    }
    return Step::Return;
}

}  // namespace

void DuplicateCheckMain(DupCheckState& s) {
    Step step = Step::Setup;
    for (;;) {
        try {
            step = RunStep(s, step);
        } catch (const std::exception&) {
            // Every failure after the window title, whatever its kind, ends on the error screen,
            // which shows no number.
            if (s.handler == Handler::None) throw;
            step = Step::ErrorScreen;
        }
    }
}

}  // namespace dupecheck
