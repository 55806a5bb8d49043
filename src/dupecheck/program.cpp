/*
 * Runs the duplicate check as a chain of steps: each step works on the shared state and names its
 * successor. Setup and scan lead to the count, which goes on to the listing and menu or straight
 * back to log processing; a confirmed removal also ends there. A failure in a step is turned into
 * the error screen step.
 */
#include "dupecheck/program.h"

#include <optional>

#include "common/write_failure.h"
#include "dupecheck/removal.h"
#include "dupecheck/screens.h"
#include "platform/step_runner.h"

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
            return DupCheckErrorScreen(s);
    }
    return Step::Return;
}

// Every failure after the window title, whatever its kind, goes to the error screen, which says
// what failed and where.
std::optional<Step> HandleError(DupCheckState& s, Step, int number, const std::exception& e) {
    // No handler is set until the window title stands, and none once the return to log processing
    // has begun; failures then are left to the step runner.
    if (s.handler == Handler::None) return std::nullopt;
    s.errorNumber = number;
    s.errorFile = common::FailedFileOf(e);
    return Step::ErrorScreen;
}

}  // namespace

void DuplicateCheckMain(DupCheckState& s) { platform::RunSteps(s, Step::Setup, RunStep, HandleError); }

}  // namespace dupecheck
