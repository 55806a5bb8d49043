// Time for every program: the real clock or, in scripted runs, a virtual one; both shifted by
// the per-PC clock offset, which stands in for setting the PC clock.
//
// Virtual clock: QUAM_CLOCK=2026-02-14T12:30:00 (optionally with ".fff") is the local start time,
// in the zone QUAM_TZ (default Europe/Amsterdam; the process's TZ is set to it so every local
// read agrees). It only moves through AdvanceVirtual.
//
// Clock offset: the file temp/Klokafw.ini under the program folder holds one number text, the
// seconds added to every date, time, timer and UTC read of every program of this PC. A missing or
// unreadable file means 0.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Reads QUAM_CLOCK / QUAM_TZ and the clock offset. Called once at program start (the run-time
// entry does it); calling it again re-reads both.
void InitClock();

bool IsVirtualClock();

// Moves the virtual clock forward (ignored on the real clock). The input layer calls it: 10 ms
// for every empty input or timer read, a pause by its length.
void AdvanceVirtual(double seconds);

// Broken-down time. weekday: 0 Sunday .. 6 Saturday.
struct DateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
    int weekday = 0;
    double fraction = 0;  // part of the second, 0 <= fraction < 1
};

DateTime LocalNow();  // local time, offset included
DateTime UtcNow();    // the system's UTC clock, offset included (QSO times)

// Seconds since local midnight in steps of 1/18.2 s, single precision.
float Timer();
// Run before every Timer() read: the input layer pumps window events there and moves the
// virtual clock on, so a loop that only watches the timer stays live.
void SetTimerReadHook(void (*hook)());
// "mm-dd-yyyy" and "hh:mm:ss" of the local time.
std::string DateText();
std::string TimeText();

// A continuous count of seconds (virtual or monotonic, offset changes do not move it). Use it
// for double clicks, blinking and pauses: it survives midnight.
double MonotonicSeconds();

// Idle waits on the real clock sleep until an event or the next moment something is due. The
// reads above note when their answer next changes (the date and time: the next whole second;
// Timer: its next step; a Deadline: its moment). A loop that times itself on MonotonicSeconds
// names its next moment here; without that its waits stay short.
void WakeAt(double monotonicSeconds);
// The same for a blink that shows from periodStart for `half` seconds, hides until 2 * half and
// then starts its next period at the first pass after that: its next step is at once when the
// period began at `now` (the next pass shows it), else at its next half.
void WakeForBlink(double periodStart, double now, double half);

// A moment some seconds ahead on the continuous count; survives midnight and clock offsets.
class Deadline {
public:
    Deadline() = default;
    static Deadline In(double seconds);
    bool Passed() const;
    double Remaining() const;  // seconds left, 0 once passed
    double At() const { return at_; }

private:
    double at_ = 0;
};

// The clock offset in seconds, and setting it (written to the offset file at once).
double ClockOffset();
void SetClockOffset(double seconds);
// Sets the local time of day to hh:mm:00, keeping the date: the offset becomes whatever makes
// the next read give that time.
void SetLocalTimeOfDay(int hour, int minute);
// Relative to the program folder.
inline constexpr const char* ClockOffsetFile = "temp/Klokafw.ini";
// One number; a larger file is damaged and is not read (no offset).
inline constexpr int64_t ClockOffsetFileMaxBytes = 4 << 10;

// Local time formatted for QUAM_CLOCK ("yyyy-mm-ddThh:mm:ss.mmm"), without the clock offset;
// a chained start hands it to the next program.
std::string VirtualClockText();

}  // namespace platform

namespace platform::detail {

// What the time reads since the last idle wake-up say about the next one.
struct WakeNotes {
    double due = 1e300;   // the earliest moment noted, on the continuous count
    bool noted = false;   // any time read or named moment
    bool polled = false;  // MonotonicSeconds read bare
    bool named = false;   // a moment named with WakeAt
};
WakeNotes& Wake();
// MonotonicSeconds for the platform's own use: notes nothing.
double MonotonicNow();

}  // namespace platform::detail
