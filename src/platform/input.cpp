#include "platform/input.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/input_queue.h"
#include "platform/keys.h"
#include "platform/script.h"
#include "platform/script_driver.h"
#include "platform/window_sdl.h"

namespace platform {

namespace detail {

namespace {
int emptyReads = 0;  // in a row
}

void BeforeRead() { PumpWindowEvents(); }

void EmptyRead() {
    // A program that has waited half a second for input is idle: longer waits cut the wake-ups
    // (an event still ends a wait at once, so keys and clicks answer as fast).
    ++emptyReads;
    IdleWait(IsVirtualClock() || emptyReads < 50 ? 10 : 40);
    if (IsScripted()) ScriptIdle();
}

void InputFound() {
    emptyReads = 0;
    if (IsScripted()) ScriptInputFound();
}

void FeedScript() {
    if (IsScripted()) ScriptFeed();
}

}  // namespace detail

void PumpEvents() { detail::PumpWindowEvents(); }

void IdleWait(int milliseconds) {
    if (IsVirtualClock()) {
        AdvanceVirtual(milliseconds / 1000.0);
        detail::PumpWindowEvents();
        return;
    }
    // The next read pumps what arrived; pumping here too would only double the wake-up cost.
    detail::WaitForWindowEvent(milliseconds);
}

namespace {

// The one pause engine: waits until the deadline, or until a key is waiting when keyEnds is set.
// Returns true when a key ended it.
bool PauseEngine(double seconds, bool keyEnds) {
    if (!(seconds > 0)) seconds = 0;
    Deadline end = Deadline::In(seconds);
    for (;;) {
        detail::PumpWindowEvents();
        if (keyEnds && KeyWaiting()) return true;
        if (!keyEnds && IsScripted()) ScriptFeedDue();
        double left = end.Remaining();
        if (left <= 0) return false;
        if (IsVirtualClock()) {
            // Jump to the next due script event, or to the end of the pause.
            double step = left;
            if (IsScripted() && keyEnds) {
                double due = ScriptNextDue() - MonotonicSeconds();
                if (due < step) step = std::max(due, 0.0);
                if (ScriptExhausted()) {
                    step = std::min(step, 0.5);
                    ScriptIdleFor(step);
                }
            }
            AdvanceVirtual(step > 0 ? step : 0.01);
        } else {
            // On the real clock too, a script that ran dry ends a wait for a key.
            if (IsScripted() && keyEnds && ScriptExhausted()) ScriptIdle();
            detail::WaitForWindowEvent(static_cast<int>(std::ceil(std::min(left, 0.05) * 1000)));
        }
    }
}

}  // namespace

void Pause(double seconds) { PauseEngine(seconds, false); }

bool PauseForKey(double seconds) {
    bool key = PauseEngine(seconds, true);
    if (key) InKey();
    return key;
}

bool PauseUntilKey(double seconds) { return PauseEngine(seconds, true); }

void SleepSeconds(double seconds) {
    double whole = std::nearbyint(seconds);
    if (whole <= 0) {
        // Waits for a key, however long.
        while (!PauseEngine(3600, true)) {
        }
        InKey();
        return;
    }
    PauseForKey(whole);
}

void LimitRate(int passesPerSecond) {
    if (passesPerSecond <= 0) return;
    static double next = 0;
    double now = MonotonicSeconds();
    double period = 1.0 / passesPerSecond;
    if (next > now && next - now <= period) {
        double wait = next - now;
        if (IsVirtualClock()) {
            AdvanceVirtual(wait);
        } else {
            detail::WaitForWindowEvent(static_cast<int>(std::ceil(wait * 1000)));
        }
        next += period;
    } else {
        next = now + period;
    }
    detail::PumpWindowEvents();
}

}  // namespace platform
