// When keys were pressed, as the window system tells it. The X server stamps every key press with
// the moment it happened (milliseconds of its own clock, a 32-bit count that wraps), where SDL
// stamps its events only when the program looks at the window system, so keys pressed while the
// program was held up (another process had the CPU, a swap, a slow disk) would all seem pressed
// at the moment it ran again. Whether a press repeats a key held down goes with it to the text it
// gives. Kept free of SDL and X so the tests can feed it.
#pragma once

#include <bitset>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace platform {

// What is known of the press a key event came from: the window system's stamp of it, where it
// stamps its presses, and whether it was a repeat of a key held down.
struct KeyPress {
    std::optional<std::uint32_t> stamp;
    bool repeat = false;
};

// An event of the window system, as far as key presses and frames go.
enum class WindowSystemKind { KeyPressed, KeyReleased, KeysDown, FrameShown, Other };
struct WindowSystemEvent {
    WindowSystemKind kind = WindowSystemKind::Other;
    std::uint32_t stamp = 0;  // of a key pressed or a frame shown, on the display's clock
    unsigned key = 0;         // the display's code of the key pressed or released (below 256)
    std::bitset<256> down;    // KeysDown: the keys down as the window gets the keyboard
};

// Pairs the window system's key presses and releases with the key events SDL makes of them, as
// SDL makes them (before they are queued). SDL hands on every X event it handles before the
// events it makes of it, so a key press is followed by its key-down and, for a key that gives
// text, by its text, and a release by its key-up. Whether a press repeats a key held down is the
// window system's to tell where it handed the press on: a press of a key it pressed and did not
// release, or one that comes with the very stamp of the key's release (a display that repeats a
// key as a release and a press). It knows that better than SDL, which forgets the keys held down
// when the window loses the keyboard and may miss a release when the keyboard goes with the
// pointer; the window system says which keys are down whenever the window gets it back. Where no
// press was handed on, SDL's mark counts.
class KeyStampMatcher {
public:
    void Event(const WindowSystemEvent& e);
    // A key-down (repeat: SDL marks it as a repeat of a key held down): its press.
    KeyPress KeyDown(bool repeat);
    // Text: the press of the key-down it came with (an input method's text has none).
    KeyPress Text();
    // A key-up: the window system's stamp of the release it came from, if any.
    std::optional<std::uint32_t> KeyUp();

private:
    std::optional<KeyPress> press_;
    std::optional<std::uint32_t> release_;
    KeyPress key_;
    std::bitset<256> down_;  // the keys the window system pressed and did not release
    struct {
        unsigned key = 256;
        std::uint32_t stamp = 0;
    } lastRelease_;
};

// What was noted of each key event when SDL made it (when it was met, its press), found again by
// the number the event carries when the program reads it. The notes of events SDL made but never
// queued (its queue full) go when a later one is read.
class KeyNotes {
public:
    struct Note {
        double met = 0;
        KeyPress press;
    };
    // The number the event carries.
    std::uint32_t Add(const Note& note);
    std::optional<Note> Take(std::uint32_t number);

private:
    std::deque<std::pair<std::uint32_t, Note>> notes_;
    std::uint32_t next_ = 0;
};

// Window-system stamps on the program's clock. A stamp plus the smallest gap seen between a
// stamp and the moment the program met its key (the floor of the delivery delay) is the press
// moment; a key the program met late because it was held up does not move the floor. The floor
// may creep up by a millisecond a second so a window-system clock slower than the program's is
// followed (on one machine both count the same monotonic clock).
class StampClock {
public:
    // The stamp on a continuous axis, in seconds: each stamp is taken as the one nearest the
    // stamp before it (within 24 days), so the 32-bit count's wrap is undone.
    double Unwrap(std::uint32_t stamp);
    // A key stamped `server` (unwrapped) was met at `met` on the program's clock.
    void Learn(double server, double met);
    // A moment of the window system's clock (unwrapped) on the program's clock.
    double ProgramTime(double server) const { return server + floor_; }

private:
    bool stamped_ = false, learned_ = false;
    std::int64_t last_ = 0;  // the last stamp, unwrapped (ms)
    double floor_ = 0, learnedAt_ = 0;
};

}  // namespace platform
