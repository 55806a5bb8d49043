#include "multipliers/program.h"

#include <exception>
#include <optional>

#include "multipliers/error_screens.h"
#include "multipliers/marks.h"
#include "multipliers/pass.h"
#include "multipliers/result.h"
#include "multipliers/setup.h"
#include "multipliers/state.h"
#include "platform/runtime.h"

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

// Where the handler in force sends a failure; nothing when no handler is in force.
std::optional<Step> HandlerStep(Handler handler) {
    switch (handler) {
        case Handler::SkipPreset: return Step::Background;
        case Handler::NoBaseData: return Step::NoBaseData;
        case Handler::General: return Step::ErrorScreen;
        case Handler::None: break;
    }
    return std::nullopt;
}

// One run from the first step; returns when the user asks for a restart.
void RunOnce(MultiplierState& s) {
    Step step = Step::Window;
    for (;;) {
        std::optional<Step> next;
        try {
            next = RunStep(s, step);
            if (step == Step::ErrorScreen) return;
        } catch (const std::exception&) {
            // Run-time errors and any other exception alike (the run time numbers the latter
            // when no handler is in force); the screens show no number.
            if (!(next = HandlerStep(s.handler))) throw;
        }
        step = *next;
    }
}

}  // namespace

void MultiplierApplyMain() {
    for (;;) {
        MultiplierState s;
        RunOnce(s);
        platform::ResetRunTime();
    }
}

}  // namespace multipliers
