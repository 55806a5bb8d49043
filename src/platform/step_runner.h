// The step loop every program runs, written once. A program is a state struct, a `Step` enum and
// a RunStep that does one step and names the next; its error handler in force is a value of its
// state (set by the steps that install one), so the loop itself keeps nothing.
// - RunStep(s, step) returns the next step; a step that ends the program or starts another never
//   returns.
// - Any exception out of a step becomes its classic number (ClassicNumberOf: a run-time error its
//   own number, out of memory 7, ...) and goes, with the step that failed, to the program's
//   HandleError(s, failed, number). It answers with the step to go on with, or with nothing when
//   no handler is in force: then the very same exception goes on to the run time's "Unhandled
//   error" report. A handler that ends the program or starts another never answers. A handler
//   that must say which file failed takes the exception as a fourth argument.
// - A program without any handler leaves out HandleError: nothing is caught.
// - RunStepsThrough returns once the step `last` has run without error, for a program that then
//   starts over with fresh state.
#pragma once

#include <exception>
#include <optional>
#include <type_traits>

#include "platform/errors.h"

namespace platform {

namespace step_runner_detail {

// Called inside the catch: the handler's step, or the exception goes on.
template <class State, class Step, class HandleError>
Step AfterError(State& s, Step failed, const std::exception& e, HandleError& handleError) {
    std::optional<Step> next;
    if constexpr (std::is_invocable_v<HandleError&, State&, Step, int, const std::exception&>)
        next = handleError(s, failed, ClassicNumberOf(e), e);
    else
        next = handleError(s, failed, ClassicNumberOf(e));
    if (!next) throw;
    return *next;
}

}  // namespace step_runner_detail

template <class State, class Step, class RunStep>
[[noreturn]] void RunSteps(State& s, Step first, RunStep runStep) {
    for (Step step = first;;) step = runStep(s, step);
}

template <class State, class Step, class RunStep, class HandleError>
[[noreturn]] void RunSteps(State& s, Step first, RunStep runStep, HandleError handleError) {
    for (Step step = first;;) {
        try {
            step = runStep(s, step);
        } catch (const std::exception& e) {
            step = step_runner_detail::AfterError(s, step, e, handleError);
        }
    }
}

template <class State, class Step, class RunStep, class HandleError>
void RunStepsThrough(State& s, Step first, Step last, RunStep runStep, HandleError handleError) {
    for (Step step = first;;) {
        try {
            const Step next = runStep(s, step);
            if (step == last) return;
            step = next;
        } catch (const std::exception& e) {
            step = step_runner_detail::AfterError(s, step, e, handleError);
        }
    }
}

}  // namespace platform
