// The display's stamps as the window takes them: through its event filter, with SDL's own queue
// (dummy video driver) and a made-up display in the X server's place. Window-system events never
// stay in the queue, each key keeps the stamp of its own press, and an unexpected question is
// judged from the display's stamp of the frame that showed it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/input_queue.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/window_sdl.h"

using namespace platform;
using Kind = WindowSystemKind;

namespace {

// Window-system events made up here, each with its stamp (ms of the display's clock), pushed
// through SDL as the X driver pushes them.
struct MadeUpDisplay : detail::DisplayStamps {
    std::deque<WindowSystemEvent> events;  // each event's address stands for its message
    bool stampsFrames = true;
    double holdAfterRequest = 0;  // the program held up after the frame's stamp was asked for

    WindowSystemEvent Read(const SDL_SysWMmsg* msg) override { return *reinterpret_cast<const WindowSystemEvent*>(msg); }
    bool RequestFrameStamp(SDL_Window*) override {
        AdvanceVirtual(holdAfterRequest);
        return stampsFrames;
    }
    void Push(const WindowSystemEvent& e) {
        events.push_back(e);
        SDL_Event ev{};
        ev.type = SDL_SYSWMEVENT;
        ev.syswm.msg = reinterpret_cast<SDL_SysWMmsg*>(&events.back());
        SDL_PushEvent(&ev);
    }
    void Push(Kind kind, std::uint32_t stamp, unsigned key = 0) { Push({kind, stamp, key, {}}); }
};

// The display's code of a key: one of its own for each key the tests press.
unsigned CodeOf(SDL_Keycode sym) { return static_cast<unsigned>(sym) & 0xFF; }

void PushKeyDown(SDL_Keycode sym, bool repeat) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.repeat = repeat ? 1 : 0;
    ev.key.keysym.sym = sym;
    SDL_PushEvent(&ev);
}

void PushKeyUp(SDL_Keycode sym) {
    SDL_Event ev{};
    ev.type = SDL_KEYUP;
    ev.key.state = SDL_RELEASED;
    ev.key.keysym.sym = sym;
    ev.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    SDL_PushEvent(&ev);
}

void PushText(const char* text) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    SDL_strlcpy(ev.text.text, text, sizeof ev.text.text);
    SDL_PushEvent(&ev);
}

void PushMotion(int x) {
    SDL_Event ev{};
    ev.type = SDL_MOUSEMOTION;
    ev.motion.x = x;
    SDL_PushEvent(&ev);
}

struct DisplayStamps : ::testing::Test {
    MadeUpDisplay display;
    WindowSystemEvent other;  // one message for every event of no interest
    double origin = 0;
    int boxColour = 40;
    bool stampsKeys = true;   // false: a display that stamps no key presses
    double enterPressed = 0;  // the Enter that put the question up

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("QUAM_CLOCK", "2026-02-14T12:00:00", 1);
        InitClock();
        detail::UseDisplayStamps(&display);
        PumpEvents();  // the window's video, its filter in place
        origin = MonotonicSeconds();
    }
    void TearDown() override { detail::UseDisplayStamps(nullptr); }

    // The display's clock: its count wraps a moment after the start.
    std::uint32_t StampAt(double t) const {
        return static_cast<std::uint32_t>(0xFFFFFF00u + std::llround((t - origin) * 1000));
    }
    void PushOther() {
        SDL_Event ev{};
        ev.type = SDL_SYSWMEVENT;
        ev.syswm.msg = reinterpret_cast<SDL_SysWMmsg*>(&other);
        SDL_PushEvent(&ev);
    }
    // A key pressed at t on the program's clock (or the display's repeat of one held down): the
    // press (a fresh one after the key's release), then (after the SDL motions made meanwhile)
    // its key-down and text.
    void PushKey(double t, SDL_Keycode sym, const char* text, int motionsBetween = 0, bool repeat = false) {
        if (stampsKeys) {
            if (!repeat) display.Push(Kind::KeyReleased, 0, CodeOf(sym));
            display.Push(Kind::KeyPressed, StampAt(t), CodeOf(sym));
        } else {
            PushOther();
        }
        for (int i = 0; i < motionsBetween; ++i) PushMotion(i);
        PushKeyDown(sym, repeat);
        if (text) PushText(text);
    }
    // A key let go at t on the program's clock: the release, then its key-up.
    void ReleaseKey(double t, SDL_Keycode sym) {
        if (stampsKeys) display.Push(Kind::KeyReleased, StampAt(t), CodeOf(sym));
        else PushOther();
        PushKeyUp(sym);
    }
    // The Enter that put the question up, met at once; then the question, its frame sent at
    // the returned moment.
    double OpenQuestion() {
        enterPressed = MonotonicSeconds();
        PushKey(enterPressed, SDLK_RETURN, nullptr);
        AdvanceVirtual(0.002);
        PumpEvents();
        AdvanceVirtual(0.05);
        const double shown = MonotonicSeconds();
        FillBox(0, 0, 40, 20, ++boxColour);  // a change to show, whatever the question before
        DiscardKeysUnseen();
        detail::PresentNow();  // where the frame rate held it back in the discard's look
        return shown;
    }
    static std::string Rest() {
        std::string rest;
        while (KeyWaiting()) rest += InKey();
        return rest;
    }
};

// A program held up while the pointer moves over its window meets three window-system events a
// motion; none may stay in SDL's queue (which holds 65,535) and push out the keys typed
// meanwhile. Each key keeps its own press's stamp, however many keys and SDL motions came before
// the program read them: "a" typed on into the question, "n" its answer a moment later, "d" the
// next call typed on.
TEST_F(DisplayStamps, WindowSystemEventsNeverStayInTheQueueAndEachKeyKeepsItsOwnStamp) {
    display.stampsFrames = false;  // the question's moment on the program's clock
    const double shown = OpenQuestion();
    AdvanceVirtual(0.5);  // held up
    for (int i = 0; i < 30000; ++i) {
        PushOther();  // the X motion
        PushOther();  // the XInput2 raw motion
        PushMotion(i % 640);
    }
    PushKey(shown + 0.05, SDLK_a, "a");
    PushKey(shown + 0.25, SDLK_n, "n", 2);
    PushKey(shown + 0.31, SDLK_d, "d", 1);
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT), 0);
    EXPECT_EQ(InKey(), "n");
    EndUnseenMoment();
    EXPECT_EQ(Rest(), "d");
}

// The program noted the frame that showed the question only after a hold-up (0.42 s): a key
// stamped a reading pause after the display's stamp of that frame answers, however late it was
// met; one pressed before the frame stays typed ahead. Where the display stamps no frame, the
// question's moment stays when the program noted it.
TEST_F(DisplayStamps, AQuestionsMomentIsTheDisplaysStampOfItsFrame) {
    struct Press {
        double at;  // seconds from the frame
        const char* text;
    };
    struct Case {
        const char* what;
        bool stampsFrames;
        std::vector<Press> presses;
        std::string answer;  // "" none
    } cases[] = {
        {"an answer 0.2 s after the frame", true, {{0.2, "n"}}, "n"},
        {"a key before the frame, then an answer", true, {{-0.02, "x"}, {0.25, "n"}}, "n"},
        {"too soon after the frame", true, {{0.1, "n"}}, ""},
        {"a display that stamps no frame", false, {{0.2, "n"}}, ""},
    };
    for (const Case& c : cases) {
        display.stampsFrames = c.stampsFrames;
        display.holdAfterRequest = 0.42;
        const double shown = OpenQuestion();
        display.holdAfterRequest = 0;
        AdvanceVirtual(0.05);
        // In the order the display hands them on: the frame's stamp ahead of the keys after it.
        bool framed = !c.stampsFrames;
        for (const Press& p : c.presses) {
            if (!framed && p.at >= 0) display.Push(Kind::FrameShown, StampAt(shown));
            framed = framed || p.at >= 0;
            PushKey(shown + p.at, static_cast<SDL_Keycode>(p.text[0]), p.text);
        }
        EXPECT_EQ(InKey(), c.answer) << c.what;
        EndUnseenMoment();
        EXPECT_EQ(Rest(), "") << c.what;
    }
}

// A key down since before the question appeared, or pressed before a person can have read it,
// never answers it, however long it is held: the display's repeats of it (SDL marks them, and the
// text a repeated letter gives) come after the reading pause, each met at once, and the question
// waits through every one, with the display's stamps or without. Released, a fresh press a
// moment later answers.
TEST_F(DisplayStamps, AKeyHeldSinceBeforeTheQuestionNeverAnswersIt) {
    struct Case {
        const char* what;
        bool stampsKeys;
        SDL_Keycode key;
        const char* text;
        double pressed;  // from the question's frame; -1: the Enter that put it up
        double held;
    } cases[] = {
        {"Enter held 0.68 s: one repeat", true, SDLK_RETURN, nullptr, -1, 0.68},
        {"Enter held 0.9 s: six repeats", true, SDLK_RETURN, nullptr, -1, 0.9},
        {"no stamps: Enter held 0.68 s", false, SDLK_RETURN, nullptr, -1, 0.68},
        {"no stamps: Enter held 2 s", false, SDLK_RETURN, nullptr, -1, 2},
        {"a letter pressed in the reading pause, held 0.9 s", true, SDLK_n, "n", 0.1, 0.9},
        {"no stamps: a letter pressed in the reading pause, held 0.9 s", false, SDLK_n, "n", 0.1, 0.9},
    };
    display.stampsFrames = false;  // the question's moment on the program's clock
    for (const Case& c : cases) {
        stampsKeys = c.stampsKeys;
        const double shown = OpenQuestion();
        const double pressed = c.pressed < 0 ? enterPressed : shown + c.pressed;
        auto at = [&](double t) {
            AdvanceVirtual(std::max(0.0, t - MonotonicSeconds()));
            return t;
        };
        if (c.pressed >= 0) PushKey(at(pressed), c.key, c.text);
        EXPECT_FALSE(KeyWaiting()) << c.what;
        // The display's repeats: the first 0.66 s after the press, then every 0.04 s until the release.
        double last = pressed;
        for (int n = 0; 0.66 + n * 0.04 < c.held - 1e-6; ++n) {
            PushKey(at(last = pressed + 0.66 + n * 0.04), c.key, c.text, 0, true);
            EXPECT_FALSE(KeyWaiting()) << c.what << ", repeat " << n;
        }
        PushKey(at(last + 0.3), SDLK_j, "j");
        EXPECT_EQ(InKey(), "j") << c.what;
        EndUnseenMoment();
        EXPECT_EQ(Rest(), "") << c.what;
    }
}

// The operator still holds the Enter that put the question up when, having read it, they press
// "j": the display stops repeating the Enter and the "j" is a fresh press, the question's answer.
// Its pause is from the press the repeats stand for, not from the last repeat 20 ms before it.
TEST_F(DisplayStamps, AFreshPressWhileAHeldKeyStillRepeatsAnswersTheQuestion) {
    display.stampsFrames = false;  // the question's moment on the program's clock
    for (const bool stamps : {true, false}) {
        stampsKeys = stamps;
        OpenQuestion();
        auto at = [&](double t) {
            AdvanceVirtual(std::max(0.0, t - MonotonicSeconds()));
            return t;
        };
        for (int n = 0; n < 6; ++n) {  // 0.66 s to 0.86 s after the press
            PushKey(at(enterPressed + 0.66 + n * 0.04), SDLK_RETURN, nullptr, 0, true);
            EXPECT_FALSE(KeyWaiting()) << stamps << ", repeat " << n;
        }
        PushKey(at(enterPressed + 0.88), SDLK_j, "j");
        EXPECT_EQ(InKey(), "j") << (stamps ? "stamped" : "no stamps");
        EndUnseenMoment();
        EXPECT_EQ(Rest(), "") << stamps;
    }
}

// The window loses the keyboard and gets it back while the Enter that put the question up is held:
// SDL forgets that the key is down and hands on its next repeat as a fresh key-down, but the
// display says which keys are down as the window gets the keyboard back, so the repeat still
// does not answer. A key released while the window had not the keyboard is pressed afresh, also
// where SDL missed that release (the keyboard went with the pointer, which SDL does not count as
// the window losing it) and still marks the fresh key-down as a repeat.
TEST_F(DisplayStamps, AKeyHeldWhileTheWindowLostTheKeyboardStaysHeld) {
    display.stampsFrames = false;
    const struct {
        const char* what;
        bool stillDown;  // as the window gets the keyboard back
        bool sdlRepeat;  // SDL's mark of the next key-down
        std::string answer;
    } cases[] = {
        {"held all along", true, false, ""},
        {"released meanwhile, pressed again", false, false, "\r"},
        {"released meanwhile unseen by SDL, pressed again", false, true, "\r"},
    };
    for (const auto& c : cases) {
        OpenQuestion();
        PushOther();  // the keyboard to another window
        WindowSystemEvent back{Kind::KeysDown, 0, 0, {}};
        back.down[CodeOf(SDLK_RETURN)] = c.stillDown;
        display.Push(back);
        AdvanceVirtual(0.7);
        display.Push(Kind::KeyPressed, StampAt(MonotonicSeconds()), CodeOf(SDLK_RETURN));
        PushKeyDown(SDLK_RETURN, c.sdlRepeat);
        EXPECT_EQ(KeyWaiting() ? InKey() : "", c.answer) << c.what;
        AdvanceVirtual(0.3);
        if (c.answer.empty()) {
            PushKey(MonotonicSeconds(), SDLK_j, "j");
            EXPECT_EQ(InKey(), "j") << c.what;
        }
        EndUnseenMoment();
        EXPECT_EQ(Rest(), "") << c.what;
    }
}

// The Enter that put the question up is held (0.4 s: no repeat; 0.9 s: six) and the operator,
// not having read the question, types on the moment it is let go: those keys run on from the
// release, a burst into a question no one expects, and none answers it; a fresh key after a
// reading pause does.
TEST_F(DisplayStamps, KeysTypedOnAsAHeldKeyIsLetGoDoNotAnswer) {
    display.stampsFrames = false;
    for (const bool stamps : {true, false})
        for (const double held : {0.4, 0.9}) {
            stampsKeys = stamps;
            const std::string what = std::string(stamps ? "stamped" : "no stamps") + ", held " + std::to_string(held);
            OpenQuestion();
            auto at = [&](double t) {
                AdvanceVirtual(std::max(0.0, t - MonotonicSeconds()));
                return t;
            };
            for (double r = 0.66; r < held; r += 0.04) PushKey(at(enterPressed + r), SDLK_RETURN, nullptr, 0, true);
            ReleaseKey(at(enterPressed + held), SDLK_RETURN);
            double t = enterPressed + held + 0.05;
            for (const char* k : {"5", "9", "n", "h"}) {
                PushKey(at(t), static_cast<SDL_Keycode>(k[0]), k);
                EXPECT_FALSE(KeyWaiting()) << what << ", " << k;
                t += 0.06;
            }
            PushKey(at(t + 0.3), SDLK_j, "j");
            EXPECT_EQ(KeyWaiting() ? InKey() : "", "j") << what;
            EndUnseenMoment();
            EXPECT_EQ(Rest(), "") << what;
        }
}

// A modifier is no key of its own, pressed or let go: Shift let go a moment before the answer
// does not make it run on.
TEST_F(DisplayStamps, AModifierLetGoIsNoKeyBefore) {
    display.stampsFrames = false;
    OpenQuestion();
    AdvanceVirtual(0.4);
    ReleaseKey(MonotonicSeconds(), SDLK_LSHIFT);
    AdvanceVirtual(0.05);
    PushKey(MonotonicSeconds(), SDLK_j, "j");
    EXPECT_EQ(KeyWaiting() ? InKey() : "", "j");
    EndUnseenMoment();
}

}  // namespace
