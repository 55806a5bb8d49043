/*
 * Turns one count of UTC seconds, real or virtual, into the dates, times and timer values programs
 * read. State is set up on first use through Ready, and the offset is added in NowUtc alone, so
 * the continuous count behind deadlines and blinks does not jump when the offset changes. Along
 * the way, reads leave in the shared WakeNotes the earliest moment at which an answer changes,
 * from which an idle wait can tell how long to sleep.
 */
#include "platform/clock.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/env.h"
#include "platform/errors.h"
#include "platform/fileops.h"
#include "platform/numtext.h"
#include "platform/paths.h"

namespace platform {

namespace {

struct ClockState {
    bool initialised = false;
    bool virtualClock = false;
    double virtualUtc = 0;  // seconds since the epoch, without offset
    double offset = 0;
};

// Keeps the earliest moment only: a later one never pushes `due` back, so one wake-up serves
// whichever reader needs it first.
void Note(double at) {
    detail::WakeNotes& n = detail::Wake();
    if (at < n.due) n.due = at;
    n.noted = true;
}

ClockState& State() {
    static ClockState s;
    return s;
}

ClockState& Ready() {
    ClockState& s = State();
    if (!s.initialised) InitClock();
    return s;
}

double RealUtc() {
    timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

double RawUtc() {
    ClockState& s = Ready();
    return s.virtualClock ? s.virtualUtc : RealUtc();
}

double NowUtc() { return RawUtc() + Ready().offset; }

// A read whose answer changes at the next whole second (just after it, so the wake-up sees the
// new second).
void NoteNextSecond() {
    const double t = NowUtc();
    // At 100.25 the next second is 0.75 s off, so the moment noted lies 0.751 s ahead on the
    // continuous count.
    Note(detail::MonotonicNow() + (std::floor(t) + 1 - t) + 0.001);
}

DateTime Broken(double t, bool utc) {
    // Floor, not truncation, keeps the fraction within 0 to 1 before the epoch too: -0.25 becomes
    // second -1 and fraction 0.75.
    double whole = std::floor(t);
    time_t tt = static_cast<time_t>(whole);
    std::tm tm {};
    if (utc)
        ::gmtime_r(&tt, &tm);
    else
        ::localtime_r(&tt, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.weekday = tm.tm_wday;
    d.fraction = t - whole;
    return d;
}

// "2026-02-14T12:30:00" or with ".fff"; false when it is not that.
bool ParseLocal(const std::string& text, double& out) {
    int y, mo, d, h, mi;
    double s;
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%lf", &y, &mo, &d, &h, &mi, &s) != 6) return false;
    std::tm tm {};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = static_cast<int>(std::floor(s));
    // Negative lets mktime work out from the zone whether summer time holds on that date.
    tm.tm_isdst = -1;
    time_t t = ::mktime(&tm);
    if (t == static_cast<time_t>(-1)) return false;
    out = static_cast<double>(t) + (s - std::floor(s));
    return true;
}

std::string OffsetPath() { return ProgramFolder() + "/" + ClockOffsetFile; }

double ReadOffset() {
    try {
        if (!FileExists(OffsetPath())) return 0;
        double v = Val(ReadWholeFile(OffsetPath(), ClockOffsetFileMaxBytes));
        // An infinity or NaN would spoil every later time read, so it counts as no offset.
        return std::isfinite(v) ? v : 0;
    } catch (const RunError&) {
        return 0;
    }
}

std::string Two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

void InitClock() {
    ClockState& s = State();
    // Set before the work below, so that a clock read made during it would not start InitClock
    // again through Ready.
    s.initialised = true;
    std::string clock = GetEnv("QUAM_CLOCK");
    std::string tz = GetEnv("QUAM_TZ");
    if (!clock.empty() && tz.empty()) tz = "Europe/Amsterdam";
    if (!tz.empty()) {
        ::setenv("TZ", tz.c_str(), 1);
        ::tzset();
    }
    double start = 0;
    // Must follow the zone change above, because mktime reads the text in the process's zone. Text
    // that does not parse leaves the real clock running.
    s.virtualClock = !clock.empty() && ParseLocal(clock, start);
    if (s.virtualClock) s.virtualUtc = start;
    s.offset = ReadOffset();
}

bool IsVirtualClock() { return Ready().virtualClock; }

void AdvanceVirtual(double seconds) {
    ClockState& s = Ready();
    // Only positive steps count, so the virtual clock never runs backwards.
    if (s.virtualClock && seconds > 0) s.virtualUtc += seconds;
}

DateTime LocalNow() {
    NoteNextSecond();
    return Broken(NowUtc(), false);
}
DateTime UtcNow() {
    NoteNextSecond();
    return Broken(NowUtc(), true);
}

namespace {
void (*timerReadHook)() = nullptr;
}

void SetTimerReadHook(void (*hook)()) { timerReadHook = hook; }

float Timer() {
    // Runs before the time is taken, so a virtual clock moved on by the hook already shows in this
    // read.
    if (timerReadHook) timerReadHook();
    DateTime d = Broken(NowUtc(), false);
    double s = d.hour * 3600.0 + d.minute * 60.0 + d.second + d.fraction;
    // At s = 1.0 the count is floor(18.2) = 18, so the next step falls at 19 / 18.2 = 1.044, about
    // 0.044 s ahead.
    Note(detail::MonotonicNow() + ((std::floor(s * 18.2) + 1) / 18.2 - s) + 0.001);
    return static_cast<float>(std::floor(s * 18.2) / 18.2);
}

std::string DateText() {
    DateTime d = LocalNow();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", d.month, d.day, d.year);
    return buf;
}

std::string TimeText() {
    DateTime d = LocalNow();
    return Two(d.hour) + ":" + Two(d.minute) + ":" + Two(d.second);
}

namespace detail {

WakeNotes& Wake() {
    static WakeNotes n;
    return n;
}

double MonotonicNow() {
    ClockState& s = Ready();
    // The virtual count is the start time plus the advances, without the offset.
    if (s.virtualClock) return s.virtualUtc;
    timespec ts {};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

}  // namespace detail

double MonotonicSeconds() {
    detail::WakeNotes& n = detail::Wake();
    // `polled` without `named` marks a caller that watches the time but has not said when it next
    // needs to run.
    n.polled = n.noted = true;
    return detail::MonotonicNow();
}

void WakeAt(double monotonicSeconds) {
    Note(monotonicSeconds);
    detail::Wake().named = true;
}

void WakeForBlink(double periodStart, double now, double half) {
    // With a period from 10 and a half of 0.5, now = 10.2 wakes at 10.501 and now = 10.7 at
    // 11.001.
    if (periodStart == now) return WakeAt(now);
    // Just after the step, so the pass at the wake-up sees it taken.
    WakeAt((now < periodStart + half ? periodStart + half : periodStart + 2 * half) + 0.001);
}

Deadline Deadline::In(double seconds) {
    Deadline d;
    d.at_ = detail::MonotonicNow() + seconds;
    return d;
}

bool Deadline::Passed() const {
    if (detail::MonotonicNow() >= at_) return true;
    // Noted only while still ahead; a deadline already passed would hold `due` in the past.
    Note(at_);
    return false;
}

double Deadline::Remaining() const {
    double r = at_ - detail::MonotonicNow();
    if (r <= 0) return 0;
    Note(at_);
    return r;
}

double ClockOffset() { return Ready().offset; }

void SetClockOffset(double seconds) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f\r\n", seconds);
    WriteWholeFile(OffsetPath(), buf);
    // Comes after the write, so if that throws, the running offset stays as it was.
    Ready().offset = seconds;
}

void SetLocalTimeOfDay(int hour, int minute) {
    DateTime d = LocalNow();
    double now = d.hour * 3600.0 + d.minute * 60.0 + d.second + d.fraction;
    double target = hour * 3600.0 + minute * 60.0;
    // At 12:30:00 a target of 14:00 adds 50400 - 45000 = 5400 s to the offset already in force.
    SetClockOffset(ClockOffset() + (target - now));
}

std::string VirtualClockText() {
    // Whole milliseconds first, so 10 ms steps added up in binary do not lose one on each hand-over.
    double ms = std::round(RawUtc() * 1000.0);
    // Built from RawUtc, since the next program adds the offset from the file itself and would
    // otherwise count it twice. Rounding before the split also carries over: 59.9996 s becomes
    // 60000 ms, so the next minute with .000.
    DateTime d = Broken(std::floor(ms / 1000.0), false);
    d.fraction = (ms - std::floor(ms / 1000.0) * 1000.0) / 1000.0;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", d.year, d.month, d.day, d.hour,
                  d.minute, d.second, static_cast<int>(std::lround(d.fraction * 1000)));
    return buf;
}

}  // namespace platform
