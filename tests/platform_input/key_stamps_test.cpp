// The window system's press stamps: matched to the key events SDL makes of them, and put on the
// program's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_stamps.h"

using namespace platform;

namespace {

// Events as SDL gives them, one a letter: P a key press of the window system (with its stamp and
// the key's code), U a key's release (with its stamp), K the keys down as the window gets the
// keyboard (the one given, or none), O any other window-system event, D a key-down, R a key-down
// SDL marks as a repeat, T text, E a key-up; D, R, T and E with the stamp they must get (0: none),
// D, R and T with whether they must count as a repeat of a key held down.
TEST(KeyStamps, EachKeyEventGetsTheStampOfThePressItCameFrom) {
    constexpr unsigned kEnter = 36, kShift = 50, kLetter = 38;
    struct Event {
        char what;
        std::uint32_t stamp;
        bool repeat = false;
        unsigned key = kEnter;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
    } cases[] = {
        {"a letter: press, key-down, text", {{'P', 100}, {'D', 100}, {'T', 100}}},
        {"Enter gives no text; the next key has its own",
         {{'P', 100}, {'D', 100}, {'U', 130}, {'E', 130}, {'P', 160}, {'D', 160}, {'T', 160}}},
        {"Shift, then a letter",
         {{'P', 100, false, kShift}, {'D', 100}, {'P', 130, false, kLetter}, {'D', 130}, {'T', 130}}},
        {"a key-down SDL made without a press handed on (an input method's)",
         {{'P', 100}, {'D', 100}, {'O', 0}, {'D', 0}, {'T', 0}}},
        {"text without a key-down of its own (an input method's)",
         {{'P', 100}, {'D', 100}, {'O', 0}, {'T', 0}}},
        {"a stamp goes to one text only", {{'P', 100}, {'D', 100}, {'T', 100}, {'T', 0}}},
        {"a press SDL made no key-down of", {{'P', 100}, {'O', 0}, {'D', 0}}},
        {"a key-up without a release handed on", {{'P', 100}, {'D', 100}, {'O', 0}, {'E', 0}}},
        {"a held letter's repeat, then a fresh press of it",
         {{'P', 100}, {'D', 100}, {'T', 100}, {'P', 760}, {'R', 760, true}, {'T', 760, true}, {'U', 800},
          {'P', 900}, {'D', 900}, {'T', 900}}},
        {"a repeat passes to no text after it; without a press handed on, SDL's mark counts",
         {{'P', 100}, {'D', 100}, {'P', 760}, {'R', 760, true}, {'O', 0}, {'T', 0}, {'R', 0, true}, {'D', 0},
          {'T', 0}}},
        {"a display that repeats a key as its release and a press with the same stamp",
         {{'P', 100}, {'D', 100}, {'U', 760}, {'P', 760}, {'D', 760, true}, {'U', 900}, {'P', 950}, {'D', 950}}},
        {"a key held while the window lost the keyboard: SDL forgot it, the window system did not",
         {{'P', 100}, {'D', 100}, {'O', 0}, {'K', 0}, {'P', 760}, {'D', 760, true}, {'U', 800}, {'P', 900},
          {'D', 900}}},
        {"a key released unseen: a fresh press, whatever SDL, which missed the release, marks",
         {{'P', 100}, {'D', 100}, {'O', 0}, {'K', 0, false, 0}, {'P', 900}, {'R', 900}}},
    };
    for (const Case& c : cases) {
        KeyStampMatcher m;
        for (size_t i = 0; i < c.events.size(); ++i) {
            const Event& e = c.events[i];
            std::optional<std::uint32_t> want;
            if (e.stamp) want = e.stamp;
            switch (e.what) {
            case 'P': m.Event({WindowSystemKind::KeyPressed, e.stamp, e.key, {}}); break;
            case 'U': m.Event({WindowSystemKind::KeyReleased, e.stamp, e.key, {}}); break;
            case 'K': {
                WindowSystemEvent down{WindowSystemKind::KeysDown, 7, 0, {}};
                if (e.key) down.down[e.key] = true;
                m.Event(down);
                break;
            }
            case 'O': m.Event({WindowSystemKind::Other, 7, 0, {}}); break;
            case 'D':
            case 'R': {
                const KeyPress p = m.KeyDown(e.what == 'R');
                EXPECT_EQ(p.stamp, want) << c.what << ", event " << i;
                EXPECT_EQ(p.repeat, e.repeat) << c.what << ", event " << i;
                break;
            }
            case 'T': {
                const KeyPress p = m.Text();
                EXPECT_EQ(p.stamp, want) << c.what << ", event " << i;
                EXPECT_EQ(p.repeat, e.repeat) << c.what << ", event " << i;
                break;
            }
            case 'E': EXPECT_EQ(m.KeyUp(), want) << c.what << ", event " << i; break;
            }
        }
    }
}

// Keys met promptly teach the clock the delivery's floor; keys a held-up program met late are
// put back at their presses; the 32-bit count wraps without a jump.
TEST(KeyStamps, StampsAreMappedOntoTheProgramsClock) {
    struct Key {
        double press;  // program clock
        double delay;  // until the program met it
    };
    const std::vector<Key> keys = {
        {100.000, 0.004}, {100.060, 0.001}, {100.120, 0.002},  // typed, met promptly
        {100.180, 0.300}, {100.240, 0.240}, {100.300, 0.180},  // met at once after a hold-up
        {101.000, 0.003},
    };
    // The window system's clock: its count wraps 0.2 s after the first key.
    const std::uint32_t base = 4294967296u - 200u;
    StampClock clock;
    std::vector<double> server;
    for (const Key& k : keys) {
        const auto stamp = static_cast<std::uint32_t>(base + std::llround((k.press - 100) * 1000));
        server.push_back(clock.Unwrap(stamp));
        clock.Learn(server.back(), k.press + k.delay);
    }
    for (size_t i = 1; i < keys.size(); ++i)
        EXPECT_NEAR(server[i] - server[i - 1], keys[i].press - keys[i - 1].press, 1e-9) << i;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Never before the press, and late only by about the smallest delay seen.
        EXPECT_GE(clock.ProgramTime(server[i]) + 1e-9, keys[i].press) << i;
        EXPECT_LE(clock.ProgramTime(server[i]), keys[i].press + 0.0025) << i;
    }
}

// A window-system clock that runs slower than the program's (a display on another machine) is
// followed: an hour of keys met promptly keeps every press within a few milliseconds.
TEST(KeyStamps, ASlowerWindowSystemClockIsFollowed) {
    StampClock clock;
    for (int s = 0; s <= 3600; s += 10) {
        const double press = 1000 + s;
        const auto stamp = static_cast<std::uint32_t>(std::llround(s * (1 - 0.0005) * 1000));
        const double server = clock.Unwrap(stamp);
        clock.Learn(server, press + 0.002);
        EXPECT_NEAR(clock.ProgramTime(server), press + 0.002, 0.003) << s << " s";
    }
}

}  // namespace
