#include "platform/keys.h"

#include <SDL2/SDL_keycode.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/input.h"
#include "platform/input_queue.h"
#include "platform/key_stamps.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/window_sdl.h"

namespace platform {

namespace {

struct KeyEntry {
    std::string keys;
    bool scripted;
    double pressed;      // on the clock MonotonicSeconds reads
    double pauseBefore;  // since the key pressed before it
    std::optional<double> stamp;  // the window system's, unwrapped (seconds)
    bool repeat = false;          // of a key held down
};

std::deque<KeyEntry>& Queue() {
    static std::deque<KeyEntry> q;
    return q;
}

double lastPressed = -1e300;
// The window system's stamp of the key queued last, unwrapped (seconds); none when it had none.
std::optional<double> lastStamp;
StampClock stampClock;

// A screen's first moment, in which the keys that arrive were meant for what came before it:
// after a message closed by itself, from the next screen's first key read (when it shows; a
// mouse read before it may be a wait for the mouse to settle), its clicks too.
struct ClosingMoment {
    bool armed = false;
    bool running = false;
    double seconds = 0;
    Deadline end;
};
ClosingMoment closing;

// A question no one expects, from when it was put on screen until it has its answer.
struct UnseenQuestion {
    bool open = false;
    bool framed = false;  // shownAt is when a window showed it
    double shownAt = 0;
    std::uint32_t frameStamp = 0;      // the number of the display's stamp of that frame
    std::optional<double> shownStamp;  // that stamp, unwrapped (seconds)
};
UnseenQuestion unseen;

// A typed key answers the question only when a person can have read it first; a script's own
// lines are its answers. A key and a question the display stamped are judged by those stamps.
// Until the question's stamp is in, the program's clock judges: a key the display handed on
// ahead of that stamp was pressed before the question, which that clock tells as well. A repeat
// never answers: the press it repeats came before a person can have read the question, or was
// its answer already.
bool Unseen(const KeyEntry& k) {
    constexpr double kSlack = 1e-6;  // the virtual clock's sums of steps
    const bool early = k.stamp && unseen.shownStamp
                           ? *k.stamp + kSlack < *unseen.shownStamp + kSeenPause
                           : k.pressed + kSlack < unseen.shownAt + kSeenPause;
    return !k.scripted && (k.repeat || early || k.pauseBefore + kSlack < kSeenPause);
}

}  // namespace

namespace detail {

void DropInputOfClosingMoment(Reader reader) {
    // Up to the first key that answers: what follows the answer is for what comes after it.
    if (unseen.open)
        while (!Queue().empty() && Unseen(Queue().front())) Queue().pop_front();
    if (!closing.armed || (reader == Reader::Mouse && !closing.running)) return;
    if (!std::exchange(closing.running, true)) closing.end = Deadline::In(closing.seconds);
    if (closing.end.Passed()) {
        closing = {};
        return;
    }
    // Scripted keys too: in a script they are keys that came in that moment.
    Queue().clear();
    DiscardMouseEvents();
}

bool QuestionAwaitsFrame() { return unseen.open && !unseen.framed; }

void NoteFramePresented(std::uint32_t frameStamp) {
    if (!unseen.open || std::exchange(unseen.framed, true)) return;
    unseen.shownAt = MonotonicNow();
    unseen.frameStamp = frameStamp;
}

void NoteFrameStamp(std::uint32_t n, std::uint32_t stamp) {
    if (unseen.open && unseen.frameStamp != 0 && n == unseen.frameStamp)
        unseen.shownStamp = stampClock.Unwrap(stamp);
}

}  // namespace detail

namespace {

// Classic codes of the Alt+letter keys: the scan codes of the letter keys.
int AltLetterCode(char upper) {
    static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int starts[] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == upper) return starts[r] + i;
    return 0;
}

struct NavKey {
    SDL_Keycode key;
    int plain, ctrl, alt;
};

constexpr NavKey kNav[] = {
    {SDLK_HOME, 71, 119, 151},   {SDLK_UP, 72, 141, 152},     {SDLK_PAGEUP, 73, 132, 153},
    {SDLK_LEFT, 75, 115, 155},   {SDLK_RIGHT, 77, 116, 157},  {SDLK_END, 79, 117, 159},
    {SDLK_DOWN, 80, 145, 160},   {SDLK_PAGEDOWN, 81, 118, 161}, {SDLK_INSERT, 82, 146, 162},
    {SDLK_DELETE, 83, 147, 163},
};

// Keypad keys without Num Lock act as the navigation keys.
SDL_Keycode KeypadNav(SDL_Keycode k) {
    switch (k) {
    case SDLK_KP_7: return SDLK_HOME;
    case SDLK_KP_8: return SDLK_UP;
    case SDLK_KP_9: return SDLK_PAGEUP;
    case SDLK_KP_4: return SDLK_LEFT;
    case SDLK_KP_6: return SDLK_RIGHT;
    case SDLK_KP_1: return SDLK_END;
    case SDLK_KP_2: return SDLK_DOWN;
    case SDLK_KP_3: return SDLK_PAGEDOWN;
    case SDLK_KP_0: return SDLK_INSERT;
    case SDLK_KP_PERIOD: return SDLK_DELETE;
    default: return k;
    }
}

}  // namespace

std::string KeyStringFor(std::int32_t keycode, unsigned mods) {
    const bool shift = mods & mod::Shift, ctrl = mods & mod::Ctrl, alt = mods & mod::Alt;
    SDL_Keycode k = KeypadNav(keycode);

    if (k >= SDLK_F1 && k <= SDLK_F10) {
        int n = k - SDLK_F1;
        return ExtKey(alt ? 104 + n : ctrl ? 94 + n : shift ? 84 + n : 59 + n);
    }
    if (k == SDLK_F11 || k == SDLK_F12) {
        int n = k - SDLK_F11;
        return ExtKey(alt ? 139 + n : ctrl ? 137 + n : shift ? 135 + n : 133 + n);
    }
    for (const auto& nav : kNav)
        if (nav.key == k) return ExtKey(alt ? nav.alt : ctrl ? nav.ctrl : nav.plain);

    switch (k) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return alt ? ExtKey(28) : std::string(1, ctrl ? '\n' : '\r');
    case SDLK_ESCAPE: return alt ? ExtKey(1) : std::string(1, '\x1b');
    case SDLK_BACKSPACE: return alt ? ExtKey(14) : std::string(1, ctrl ? '\x7f' : '\b');
    case SDLK_TAB:
        if (alt) return ExtKey(165);
        if (ctrl) return ExtKey(148);
        return shift ? ExtKey(15) : std::string(1, '\t');
    default: break;
    }

    if (k >= SDLK_a && k <= SDLK_z) {
        char upper = static_cast<char>('A' + (k - SDLK_a));
        if (alt && !ctrl) return ExtKey(AltLetterCode(upper));
        if (ctrl && !alt) return std::string(1, static_cast<char>(upper - 'A' + 1));
        return {};  // typed letters come as text input
    }
    if (alt && !ctrl) {
        if (k >= SDLK_1 && k <= SDLK_9) return ExtKey(120 + (k - SDLK_1));
        if (k == SDLK_0) return ExtKey(129);
        if (k == SDLK_MINUS) return ExtKey(130);
        if (k == SDLK_EQUALS) return ExtKey(131);
    }
    if (ctrl && !alt) {
        if (k == SDLK_LEFTBRACKET) return std::string(1, '\x1b');
        if (k == SDLK_BACKSLASH) return std::string(1, '\x1c');
        if (k == SDLK_RIGHTBRACKET) return std::string(1, '\x1d');
    }
    return {};
}

bool KeyStringForName(std::string_view name, std::string& out) {
    unsigned mods = 0;
    std::string rest(name);
    for (;;) {
        auto starts = [&](const char* p) {
            size_t n = std::char_traits<char>::length(p);
            if (rest.size() > n && strncasecmp(rest.c_str(), p, n) == 0) {
                rest.erase(0, n);
                return true;
            }
            return false;
        };
        if (starts("SHIFT+")) mods |= mod::Shift;
        else if (starts("CTRL+")) mods |= mod::Ctrl;
        else if (starts("ALT+")) mods |= mod::Alt;
        else break;
    }
    std::string upper = rest;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    static const std::pair<const char*, SDL_Keycode> names[] = {
        {"ENTER", SDLK_RETURN}, {"ESC", SDLK_ESCAPE}, {"TAB", SDLK_TAB},
        {"BKSP", SDLK_BACKSPACE}, {"UP", SDLK_UP}, {"DOWN", SDLK_DOWN}, {"LEFT", SDLK_LEFT},
        {"RIGHT", SDLK_RIGHT}, {"HOME", SDLK_HOME}, {"END", SDLK_END}, {"PGUP", SDLK_PAGEUP},
        {"PGDN", SDLK_PAGEDOWN}, {"INS", SDLK_INSERT}, {"DEL", SDLK_DELETE},
        {"F1", SDLK_F1}, {"F2", SDLK_F2}, {"F3", SDLK_F3}, {"F4", SDLK_F4}, {"F5", SDLK_F5},
        {"F6", SDLK_F6}, {"F7", SDLK_F7}, {"F8", SDLK_F8}, {"F9", SDLK_F9}, {"F10", SDLK_F10},
        {"F11", SDLK_F11}, {"F12", SDLK_F12}, {"SPACE", SDLK_SPACE},
    };
    for (const auto& [n, code] : names)
        if (upper == n) {
            if (code == SDLK_SPACE && mods == 0) {
                out = " ";
                return true;
            }
            out = KeyStringFor(code, mods);
            return !out.empty();
        }

    std::string ch = Utf8ToCp437(rest);
    if (ch.size() != 1) return false;
    unsigned char c = static_cast<unsigned char>(ch[0]);
    if (mods & (mod::Ctrl | mod::Alt)) {
        int letter = std::tolower(c);
        SDL_Keycode code = (letter >= 'a' && letter <= 'z') ? SDLK_a + (letter - 'a')
                           : (c >= '0' && c <= '9')          ? SDLK_0 + (c - '0')
                                                              : static_cast<SDL_Keycode>(c);
        out = KeyStringFor(code, mods);
        return !out.empty();
    }
    if ((mods & mod::Shift) && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
    out = std::string(1, static_cast<char>(c));
    return true;
}

namespace {

// A key pressed at `pressed`; the pause before it, when not given, since the key before; its
// window-system stamp when it had one. A repeat is no press of its own: the key after it is
// judged from the press before.
void Queued(const std::string& keyString, bool scripted, double pressed,
            std::optional<double> pauseBefore = std::nullopt,
            std::optional<double> stamp = std::nullopt, bool repeat = false) {
    Queue().push_back(
        {keyString, scripted, pressed, pauseBefore.value_or(pressed - lastPressed), stamp, repeat});
    if (repeat) return;
    lastPressed = pressed;
    lastStamp = stamp;
}

// A key let go at `released` (with the window system's stamp of it, where it had one): the next
// fresh key's pause counts from then where that is later than the press before it.
void LetGo(double released, std::optional<double> stamp) {
    lastPressed = std::max(lastPressed, released);
    if (stamp && (!lastStamp || *stamp > *lastStamp)) lastStamp = stamp;
}

}  // namespace

void PushKey(const std::string& keyString) { PushKey(keyString, detail::MonotonicNow()); }
void PushKey(const std::string& keyString, double pressed) { Queued(keyString, false, pressed); }

namespace detail {

void QueueMetKeys(const std::vector<MetKey>& keys) {
    // Every stamp of the look teaches the clock before any is read: the key met soonest after
    // its press shows the delivery's floor best.
    std::vector<std::optional<double>> stamps;
    for (const MetKey& k : keys) {
        std::optional<double>& stamp = stamps.emplace_back();
        if (!k.pressStamp) continue;
        stamp = stampClock.Unwrap(*k.pressStamp);
        if (!k.released) stampClock.Learn(*stamp, k.met);
    }
    const auto presses =
        std::count_if(keys.begin(), keys.end(), [](const MetKey& k) { return !k.repeat && !k.released; });
    for (size_t i = 0; i < keys.size(); ++i) {
        const MetKey& k = keys[i];
        if (k.released) {
            LetGo(stamps[i] ? std::min(stampClock.ProgramTime(*stamps[i]), k.met) : k.met, stamps[i]);
            continue;
        }
        if (const std::optional<double> stamp = stamps[i]) {
            std::optional<double> pause;
            if (lastStamp) pause = *stamp - *lastStamp;
            Queued(k.keys, false, std::min(stampClock.ProgramTime(*stamp), k.met), pause, stamp, k.repeat);
        } else {
            // Of several presses met at once, any may have come on the heels of the one before.
            Queued(k.keys, false, k.met, presses > 1 ? std::optional(0.0) : std::nullopt, std::nullopt, k.repeat);
        }
    }
}

void DropKeysOfNextScreensFirstMoment(double seconds) { closing = {true, false, seconds, {}}; }

void PushScriptedKey(const std::string& keyString) { Queued(keyString, true, MonotonicNow()); }
bool KeyQueueEmpty() { return Queue().empty(); }
int ScriptedKeysWaiting() {
    int n = 0;
    for (const auto& k : Queue()) n += k.scripted ? 1 : 0;
    return n;
}
void ClearKeyQueue() { Queue().clear(); }

}  // namespace detail

std::string InKey() {
    detail::BeforeRead();
    if (Queue().empty()) detail::FeedScript();
    detail::DropInputOfClosingMoment(detail::Reader::Keys);
    if (!Queue().empty()) {
        std::string k = std::move(Queue().front().keys);
        Queue().pop_front();
        detail::InputFound(detail::Reader::Keys);
        detail::TraceKeyRead();
        return k;
    }
    detail::EmptyRead(detail::Reader::Keys);
    return {};
}

bool KeyWaiting() {
    detail::BeforeRead();
    if (Queue().empty()) detail::FeedScript();
    detail::DropInputOfClosingMoment(detail::Reader::Keys);
    return !Queue().empty();
}

void DiscardKeysUnseen() {
    // On screen from now on, or, while a window has yet to show what was drawn, from its next
    // frame: the one the discard's own look at the window may send.
    unseen = {};
    unseen.open = true;
    unseen.framed = !ScreenChanged();
    unseen.shownAt = detail::MonotonicNow();
    DiscardKeys();
    closing = {};
}

void EndUnseenMoment() { unseen = {}; }

void DiscardKeys() {
    detail::BeforeRead();
    detail::DropInputOfClosingMoment(detail::Reader::Keys);
    auto& q = Queue();
    std::deque<KeyEntry> kept;
    for (auto& k : q)
        if (k.scripted) kept.push_back(std::move(k));
    q.swap(kept);
}

}  // namespace platform
