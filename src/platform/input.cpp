#include "platform/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/clock.h"
#include "platform/input_queue.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/script.h"
#include "platform/script_driver.h"
#include "platform/window_sdl.h"

namespace platform {

namespace detail {

namespace {

int emptyReads = 0;     // in a row
long idleReads = 0;     // empty reads so far, for the loop-rate limit
// After an idle wait that ended because something came due: the reader that waited, and the
// readers that have since let the pass run on.
bool wokeDue = false;
Reader wokeAt = Reader::Keys;
unsigned passedOn = 0;
WaitFunction waitFunction = nullptr;
// The reader that last found input, until the next empty read: the pass that took a key (or a
// click) still has to act on it, so the other reader's empty read in that pass does not sleep.
bool foundPending = false;
Reader foundBy = Reader::Keys;
bool idleTraced = false;  // since the last input (benchmark trace)
// A reader whose empty read did not sleep because the other queue held input, until the other
// reader reads or input is found: a loop that reads one queue only meets its own mark again
// and sleeps.
bool leftForOther[2] = {false, false};

// Nothing noted at all still wakes a program now and then.
constexpr double kLongestSleep = 1.0;

bool WaitEvent(int ms) { return waitFunction ? waitFunction(ms) : WaitForWindowEvent(ms); }

// The idle wait on the real clock: sleeps until a window event or the next moment something is
// due (what the time reads of this pass noted, a frame held back by the frame rate, the text
// cursor's blink), never on a fixed tick.
void IdleUntilDue(Reader reader) {
    // A key or click already taken from the window system is read at once by the other reader
    // of the pass. A wait that never reads that queue sleeps as if nothing waited: what the
    // queue holds stays for its reader.
    const bool otherWaiting = reader == Reader::Keys ? !MouseQueueEmpty() : !KeyQueueEmpty();
    if (otherWaiting && !std::exchange(leftForOther[static_cast<int>(reader)], true)) return;
    // Nor does it sleep over one the other reader took in this pass and has yet to act on.
    if (std::exchange(foundPending, false) && reader != foundBy) return;
    // Woken for something due, the loop gets one whole pass to act on it and note what comes
    // next before it sleeps again: the other reader of the pass lets it run on, once.
    const unsigned bit = 1u << static_cast<int>(reader);
    if (wokeDue && reader != wokeAt && !(passedOn & bit)) {
        passedOn |= bit;
        return;
    }
    WakeNotes& notes = Wake();
    const double now = MonotonicNow();
    double until = std::min(notes.due, now + kLongestSleep);
    // A loop that times itself on the bare clock without naming its moment keeps short waits.
    if (notes.polled && !notes.named) until = std::min(until, now + (emptyReads < 50 ? 0.01 : 0.04));
    int ms = static_cast<int>(std::ceil((until - now) * 1000));
    if (int window = WindowDueInMs(); window >= 0) ms = std::min(ms, std::max(window, 1));
    wokeDue = false;
    if (!std::exchange(idleTraced, true)) TraceIdle();
    if (ms > 0 && WaitEvent(ms)) return;
    notes = WakeNotes{};
    wokeDue = true;
    wokeAt = reader;
    passedOn = 0;
}

// A read of one queue shows that the loop reads it: the other reader's mark goes.
void NoteRead(Reader reader) {
    leftForOther[static_cast<int>(reader == Reader::Keys ? Reader::Mouse : Reader::Keys)] = false;
}

}  // namespace

void SetWaitFunction(WaitFunction f) { waitFunction = f; }

void BeforeRead() { PumpWindowEvents(); }

void EmptyRead(Reader reader) {
    NoteRead(reader);
    ++emptyReads;
    ++idleReads;
    if (!IsVirtualClock() && !IsScripted()) {
        IdleUntilDue(reader);
        return;
    }
    // Scripted runs keep their fixed steps: the virtual clock moves 10 ms a read.
    IdleWait(IsVirtualClock() || emptyReads < 50 ? 10 : 40);
    if (IsScripted()) ScriptIdle();
}

void InputFound(Reader reader) {
    // The loop acts on it, perhaps by ending its wait: the next wait may read the other queue.
    leftForOther[0] = leftForOther[1] = false;
    emptyReads = 0;
    foundPending = true;
    foundBy = reader;
    idleTraced = false;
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
        } else if (IsScripted()) {
            // On the real clock too, a script that ran dry ends a wait for a key.
            if (keyEnds && ScriptExhausted()) ScriptIdle();
            detail::WaitForWindowEvent(static_cast<int>(std::ceil(std::min(left, 0.05) * 1000)));
        } else {
            // Until the end, an event, or a frame or cursor blink the window has due.
            int ms = static_cast<int>(std::ceil(left * 1000));
            if (int window = detail::WindowDueInMs(); window >= 0) ms = std::min(ms, std::max(window, 1));
            detail::WaitEvent(ms);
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

bool MessagePause(double seconds) {
    const bool closedByKey = PauseForKey(seconds);
    // The message takes no clicks, but those made on it were not meant for the screen behind.
    DiscardMouseEvents();
    if (closedByKey) return true;
    detail::DropKeysOfNextScreensFirstMoment(kFirstMoment);
    return false;
}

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
    static long idleReadsBefore = -1;
    double now = detail::MonotonicNow();
    // On the real clock a loop whose reads went idle since the last pass is not spinning: the
    // idle wait already slept as long as nothing was due, and holding it back more only delays
    // what is.
    const bool wentIdle = detail::idleReads != idleReadsBefore;
    idleReadsBefore = detail::idleReads;
    if (!IsVirtualClock() && !IsScripted() && wentIdle) {
        next = now + 1.0 / passesPerSecond;
        detail::PumpWindowEvents();
        return;
    }
    double period = 1.0 / passesPerSecond;
    if (next > now && next - now <= period) {
        double wait = next - now;
        if (IsVirtualClock()) {
            AdvanceVirtual(wait);
        } else {
            detail::WaitEvent(static_cast<int>(std::ceil(wait * 1000)));
        }
        next += period;
    } else {
        next = now + period;
    }
    detail::PumpWindowEvents();
}

}  // namespace platform
