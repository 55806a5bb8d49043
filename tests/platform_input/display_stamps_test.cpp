// The display's stamps as the window takes them: through its event filter, with SDL's own queue
// (dummy video driver) and a made-up display in the X server's place. Window-system events never
// stay in the queue, and each key keeps the stamp of its own press.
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
using Kind = detail::WindowSystemKind;

namespace {

// Window-system events made up here, each with its stamp (ms of the display's clock), pushed
// through SDL as the X driver pushes them.
struct MadeUpDisplay : detail::DisplayStamps {
    struct Event {
        Kind kind;
        std::uint32_t stamp;
    };
    std::deque<Event> events;  // each event's address stands for its message

    Kind Read(const SDL_SysWMmsg* msg, std::uint32_t& stamp) override {
        const auto* e = reinterpret_cast<const Event*>(msg);
        stamp = e->stamp;
        return e->kind;
    }
    void Push(Kind kind, std::uint32_t stamp) {
        events.push_back({kind, stamp});
        SDL_Event ev{};
        ev.type = SDL_SYSWMEVENT;
        ev.syswm.msg = reinterpret_cast<SDL_SysWMmsg*>(&events.back());
        SDL_PushEvent(&ev);
    }
};

void PushKeyDown(SDL_Keycode sym) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.keysym.sym = sym;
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
    MadeUpDisplay::Event other{Kind::Other, 0};  // one message for every event of no interest
    double origin = 0;
    int boxColour = 40;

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
    // A key pressed at t on the program's clock: the press, then (after the SDL motions made
    // meanwhile) its key-down and text.
    void PushKey(double t, SDL_Keycode sym, const char* text, int motionsBetween = 0) {
        display.Push(Kind::KeyPressed, StampAt(t));
        for (int i = 0; i < motionsBetween; ++i) PushMotion(i);
        PushKeyDown(sym);
        if (text) PushText(text);
    }
    // The Enter that put the question up, met at once; then the question, its frame sent at
    // the returned moment.
    double OpenQuestion() {
        PushKey(MonotonicSeconds(), SDLK_RETURN, nullptr);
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

}  // namespace
