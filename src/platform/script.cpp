#include "platform/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/dump.h"
#include "platform/input_queue.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/script_driver.h"
#include "platform/window.h"

namespace platform {

namespace {

constexpr double kDryRunLimit = 10.0;   // seconds of virtual time with nothing to read
constexpr int kBlockedReadsLimit = 100;  // reads an unread queued event may hold the script up

struct ScriptState {
    bool on = false;
    int dryRunStatus = 3;
    std::vector<ScriptEvent> events;
    size_t next = 0;
    double lastDelivered = 0;
    double lastActivity = 0;
    int blockedReads = 0;
    // The typed line under way: the moment of its first key and how many are queued.
    const ScriptEvent* typing = nullptr;
    double typingFrom = 0;
    size_t typed = 0;
    int row = 1, col = 1;
    bool b1 = false, b2 = false, b3 = false;
};

ScriptState& St() {
    static ScriptState s;
    return s;
}

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

bool ReadCell(std::istringstream& in, ScriptEvent& e) {
    return static_cast<bool>(in >> e.row >> e.col);
}

MouseEvent AtCell(int row, int col) {
    MouseEvent m;
    m.x = (col - 1) * GridCellWidth() + GridCellWidth() / 2;
    m.y = (row - 1) * GridCellHeight() + GridCellHeight() / 2;
    return m;
}

// Acts on one event; returns true when it put input in a queue.
bool Deliver(const ScriptEvent& e) {
    ScriptState& s = St();
    auto mouse = [&](int wheel) {
        MouseEvent m = AtCell(s.row, s.col);
        m.b1 = s.b1;
        m.b2 = s.b2;
        m.b3 = s.b3;
        m.wheel = wheel;
        detail::PushScriptedMouse(m);
    };
    switch (e.kind) {
    case ScriptEvent::Key:
    case ScriptEvent::Text: detail::PushScriptedKey(e.text); return true;
    case ScriptEvent::Burst: {
        // Met at one look, as a window without press stamps gives them: typed ahead.
        std::vector<detail::MetKey> keys;
        for (const auto& k : e.keys) keys.push_back({k, MonotonicSeconds(), std::nullopt});
        detail::QueueMetKeys(keys);
        return !e.keys.empty();
    }
    case ScriptEvent::Press:
        s.row = e.row;
        s.col = e.col;
        (e.button == 1 ? s.b1 : e.button == 2 ? s.b2 : s.b3) = true;
        mouse(0);
        return true;
    case ScriptEvent::Release:
        s.b1 = s.b2 = s.b3 = false;
        mouse(0);
        return true;
    case ScriptEvent::Move:
        s.row = e.row;
        s.col = e.col;
        mouse(0);
        return true;
    case ScriptEvent::Wheel: mouse(e.wheel); return true;
    case ScriptEvent::Clip: SetClipboardText(e.text); return false;
    case ScriptEvent::Close: OnCloseRequest(); return false;
    case ScriptEvent::Dump: WriteDump(e.text); return false;
    case ScriptEvent::Typed:  // key by key, see TypeDueKeys
    case ScriptEvent::Held:
    case ScriptEvent::Down:
    case ScriptEvent::Wait: return false;
    }
    return false;
}

// An X server's auto-repeat as it is by default: the first repeat of a held key 660 ms after the
// press, then 25 a second.
constexpr double kRepeatDelay = 0.66, kRepeatEvery = 0.04;

// The moment of a typed, held or down line's key n, from the line's first: a down line's are
// its press and the display's repeats of it.
double KeyMoment(const ScriptEvent& e, size_t n) {
    if (e.kind == ScriptEvent::Down) return n == 0 ? 0 : kRepeatDelay + static_cast<double>(n - 1) * kRepeatEvery;
    return static_cast<double>(n) * e.pace;
}

// When the line under way is due to give its next keys: a typed or down line each key at its
// press, a held line all at once when the hold is over (and its last key pressed); a down line
// is done when its key is released.
double TypingDue(const ScriptState& s) {
    const ScriptEvent& e = *s.typing;
    if (e.kind == ScriptEvent::Held) return s.typingFrom + std::max(e.hold, KeyMoment(e, e.keys.size() - 1));
    if (s.typed == e.keys.size()) return s.typingFrom + e.hold;
    return s.typingFrom + KeyMoment(e, s.typed);
}

// Queues the keys of the line under way that are due by now, each with the stamp a window system
// gives its press; true when it queued any. The line is done with its last key, a down line
// with its release.
bool TypeDueKeys(ScriptState& s) {
    const ScriptEvent& e = *s.typing;
    const double now = MonotonicSeconds();
    if (now + 1e-9 < TypingDue(s)) return false;
    std::vector<detail::MetKey> keys;
    while (s.typed < e.keys.size()) {
        const double at = s.typingFrom + KeyMoment(e, s.typed);
        if (now + 1e-9 < at) break;
        // The window system's clock: milliseconds of the virtual one, wrapping where it will.
        keys.push_back({e.keys[s.typed], now, static_cast<std::uint32_t>(std::llround(at * 1000)),
                        e.kind == ScriptEvent::Down && s.typed > 0});
        ++s.typed;
        s.lastDelivered = e.kind == ScriptEvent::Held ? now : at;
        s.lastActivity = now;
    }
    const bool typed = !keys.empty();
    if (s.typed == e.keys.size() && now + 1e-9 >= TypingDue(s)) {
        if (e.kind == ScriptEvent::Down) {
            // The key let go, as the window system tells it.
            const double released = s.typingFrom + e.hold;
            keys.push_back({"", now, static_cast<std::uint32_t>(std::llround(released * 1000)), false, true});
            s.lastDelivered = released;
        }
        s.typing = nullptr;
    }
    detail::QueueMetKeys(keys);
    return typed;
}

}  // namespace

bool ParseScriptLine(std::string_view raw, std::vector<ScriptEvent>& out) {
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return true;
    size_t sp = line.find_first_of(" \t");
    std::string cmd = line.substr(0, sp);
    for (auto& c : cmd) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    std::istringstream in(rest);
    ScriptEvent e{};

    if (cmd == "key") {
        e.kind = ScriptEvent::Key;
        if (!KeyStringForName(Trim(rest), e.text)) return false;
        out.push_back(e);
        return true;
    }
    if (cmd == "text") {
        // Everything after the one blank following the command, blanks included.
        std::string rawText(raw);
        size_t at = rawText.find_first_not_of(" \t") + cmd.size() + 1;
        std::string chars = rawText.substr(std::min(rawText.size(), at));
        while (!chars.empty() && (chars.back() == '\r' || chars.back() == '\n')) chars.pop_back();
        for (char c : Utf8ToCp437(chars)) {
            ScriptEvent t{};
            t.kind = ScriptEvent::Text;
            t.text = std::string(1, c);
            out.push_back(t);
        }
        return true;
    }
    if (cmd == "burst" || cmd == "typed" || cmd == "held" || cmd == "down") {
        e.kind = cmd == "burst"   ? ScriptEvent::Burst
                 : cmd == "typed" ? ScriptEvent::Typed
                 : cmd == "held"  ? ScriptEvent::Held
                                  : ScriptEvent::Down;
        if (e.kind == ScriptEvent::Typed || e.kind == ScriptEvent::Held) {
            double ms = 0;
            if (!(in >> ms) || !(ms >= 0)) return false;
            e.pace = ms / 1000;
        }
        if ((e.kind == ScriptEvent::Held || e.kind == ScriptEvent::Down) && (!(in >> e.hold) || !(e.hold >= 0)))
            return false;
        std::string item, value;
        while (in >> item) {
            for (auto& c : item) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!(in >> value)) return false;
            if (item == "key") {
                std::string k;
                if (!KeyStringForName(value, k)) return false;
                e.keys.push_back(k);
            } else if (item == "text") {
                for (char c : Utf8ToCp437(value)) e.keys.emplace_back(1, c);
            } else {
                return false;
            }
        }
        if (e.keys.empty()) return false;
        if (e.kind == ScriptEvent::Down) {
            if (e.keys.size() != 1) return false;
            // The press, then the display's repeats for as long as the key is held.
            while (KeyMoment(e, e.keys.size()) + 1e-9 < e.hold) e.keys.push_back(e.keys.front());
        }
        out.push_back(e);
        return true;
    }
    if (cmd == "click" || cmd == "dclick" || cmd == "rclick" || cmd == "mclick" ||
        cmd == "press") {
        if (!ReadCell(in, e)) return false;
        e.kind = ScriptEvent::Press;
        e.button = cmd == "rclick" ? 2 : cmd == "mclick" ? 3 : 1;
        ScriptEvent up = e;
        up.kind = ScriptEvent::Release;
        up.delay = 0.1;
        out.push_back(e);
        if (cmd == "press") return true;
        out.push_back(up);
        if (cmd == "dclick") {
            ScriptEvent again = e;
            again.delay = 0.1;
            out.push_back(again);
            out.push_back(up);
        }
        return true;
    }
    if (cmd == "release") {
        e.kind = ScriptEvent::Release;
        out.push_back(e);
        return true;
    }
    if (cmd == "move") {
        if (!ReadCell(in, e)) return false;
        e.kind = ScriptEvent::Move;
        out.push_back(e);
        return true;
    }
    if (cmd == "wheel") {
        if (!(in >> e.wheel) || (e.wheel != 1 && e.wheel != -1)) return false;
        e.kind = ScriptEvent::Wheel;
        out.push_back(e);
        return true;
    }
    if (cmd == "clip") {
        e.kind = ScriptEvent::Clip;
        e.text = Utf8ToCp437(rest);
        out.push_back(e);
        return true;
    }
    if (cmd == "close") {
        e.kind = ScriptEvent::Close;
        out.push_back(e);
        return true;
    }
    if (cmd == "wait") {
        if (!(in >> e.delay) || e.delay < 0) return false;
        e.kind = ScriptEvent::Wait;
        out.push_back(e);
        return true;
    }
    if (cmd == "dump") {
        e.kind = ScriptEvent::Dump;
        e.text = Trim(rest);
        if (e.text.empty()) return false;
        out.push_back(e);
        return true;
    }
    return false;
}

bool IsScripted() { return St().on; }

void InitScript() {
    ScriptState& s = St();
    s = ScriptState{};
    const char* path = std::getenv("QUAM_SCRIPT");
    if (!path || !*path) return;
    s.on = true;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int number = 0;
    double pendingWait = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<ScriptEvent> evs;
        if (!ParseScriptLine(line, evs)) {
            std::fprintf(stderr, "script line %d not understood: %s\n", number, line.c_str());
            continue;
        }
        for (auto& e : evs) {
            if (e.kind == ScriptEvent::Wait) {
                pendingWait += e.delay;
                continue;
            }
            e.delay += pendingWait;
            pendingWait = 0;
            s.events.push_back(e);
        }
    }
    if (const char* pos = std::getenv("QUAM_SCRIPT_LINE"); pos && *pos) {
        long n = std::strtol(pos, nullptr, 10);
        if (n > 0) s.next = std::min(static_cast<size_t>(n), s.events.size());
        unsetenv("QUAM_SCRIPT_LINE");
    }
    s.lastDelivered = s.lastActivity = MonotonicSeconds();
    RegisterBeforeExec([] {
        if (!IsScripted()) return;
        setenv("QUAM_SCRIPT_LINE", std::to_string(ScriptPosition()).c_str(), 1);
    });
}

bool ScriptFeed() {
    ScriptState& s = St();
    if (!s.on) return false;
    // A line under way holds back every line after it, a down line until its key is released.
    if (s.typing) {
        if (TypeDueKeys(s)) return true;
        if (s.typing) return false;
    }
    while (s.next < s.events.size()) {
        const ScriptEvent& e = s.events[s.next];
        double now = MonotonicSeconds();
        if (now + 1e-9 < s.lastDelivered + e.delay) return false;
        // One event at a time, in order: the next waits until what was queued has been taken,
        // unless the program keeps ignoring it.
        if (!detail::KeyQueueEmpty() || !detail::MouseQueueEmpty()) {
            if (++s.blockedReads < kBlockedReadsLimit) return false;
        }
        s.blockedReads = 0;
        ++s.next;
        s.lastDelivered = s.lastActivity = now;
        if (e.kind == ScriptEvent::Typed || e.kind == ScriptEvent::Held || e.kind == ScriptEvent::Down) {
            s.typing = &e;
            s.typingFrom = now;
            s.typed = 0;
            return TypeDueKeys(s);
        }
        if (Deliver(e)) return true;
    }
    return false;
}

void ScriptFeedDue() {
    ScriptState& s = St();
    if (!s.on || s.typing || s.next >= s.events.size()) return;
    const ScriptEvent& e = s.events[s.next];
    if (e.kind != ScriptEvent::Close) return;
    if (MonotonicSeconds() + 1e-9 < s.lastDelivered + e.delay) return;
    ++s.next;
    s.lastDelivered = s.lastActivity = MonotonicSeconds();
    Deliver(e);
}

void ScriptInputFound() {
    // A program working through queued keys (a burst) is not ignoring them.
    St().blockedReads = 0;
    St().lastActivity = MonotonicSeconds();
}

double ScriptNextDue() {
    ScriptState& s = St();
    if (!s.on) return 1e300;
    if (s.typing) return TypingDue(s);
    if (s.next >= s.events.size()) return 1e300;
    return s.lastDelivered + s.events[s.next].delay;
}

bool ScriptExhausted() {
    ScriptState& s = St();
    return s.on && !s.typing && s.next >= s.events.size();
}

void ScriptIdle() {
    ScriptState& s = St();
    if (!ScriptExhausted()) return;
    if (MonotonicSeconds() - s.lastActivity >= kDryRunLimit) {
        std::fprintf(stderr, "script exhausted: no input for %g s\n", kDryRunLimit);
        EndProgram(s.dryRunStatus);
    }
}

void ScriptIdleFor(double /*seconds*/) { ScriptIdle(); }

void SetDryRunStatus(int status) { St().dryRunStatus = status; }

int ScriptPosition() {
    ScriptState& s = St();
    long pos = static_cast<long>(s.next) - detail::ScriptedKeysWaiting() -
               detail::ScriptedMouseWaiting();
    return static_cast<int>(pos < 0 ? 0 : pos);
}

}  // namespace platform
