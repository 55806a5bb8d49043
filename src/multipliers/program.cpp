#include "multipliers/program.h"

#include <optional>

#include "common/write_failure.h"
#include "multipliers/error_screens.h"
#include "multipliers/marks.h"
#include "multipliers/pass.h"
#include "multipliers/result.h"
#include "multipliers/setup.h"
#include "multipliers/state.h"
#include "platform/errors.h"
#include "platform/runtime.h"
#include "platform/step_runner.h"

namespace multipliers {

namespace {

// One step; Step::Window after the general error screen means a restart.
Step RunStep(MultiplierState& s, Step step) {
    switch (step) {
        case Step::Window:
            SetupWindow(s);
            return Step::ColourPreset;
        case Step::ColourPreset:
            SetupColourPreset(s);
            return Step::Background;
        case Step::Background:
            SetupBackground(s);
            return Step::BaseData;
        case Step::BaseData:
            SetupBaseData(s);
            return Step::Lists;
        case Step::Lists:
            SetupLists(s);
            return Step::CheckMarks;
        case Step::CheckMarks:
            return CheckExistingMarks(s);
        case Step::Assign:
            return AssignMultipliers(s);
        case Step::UnknownPanel:
            ShowUnknownPrefixPanel(s);
        case Step::Result:
            MultiplierResultScreen(s);
        case Step::NoBaseData:
            NoBaseDataScreenMultiplier(s);
        case Step::ErrorScreen:
            MultiplierErrorScreen(s);
            return Step::Window;
    }
    return Step::Window;
}

// Where the handler in force sends a failure; nothing when no handler is in force. Run-time
// errors and any other exception alike (the run time numbers the latter when no handler is in
// force); the screens show no number.
std::optional<Step> HandleError(MultiplierState& s, Step, int number, const std::exception& e) {
    switch (s.handler) {
        case Handler::SkipPreset: return Step::Background;
        case Handler::NoBaseData:
            // A settings file far beyond its format is there but damaged: named, not "missing".
            if (number != platform::err::DamagedFile) return Step::NoBaseData;
            [[fallthrough]];
        case Handler::General:
            s.errorNumber = number;
            s.errorFile = common::FailedFileOf(e);
            return Step::ErrorScreen;
        case Handler::None: break;
    }
    return std::nullopt;
}

}  // namespace

void MultiplierApplyMain() {
    for (;;) {
        MultiplierState s;
        // One run from the first step, until the general error screen asks for a restart.
        platform::RunStepsThrough(s, Step::Window, Step::ErrorScreen, RunStep, HandleError);
        platform::ResetRunTime();
    }
}

}  // namespace multipliers
