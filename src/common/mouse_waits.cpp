#include "common/mouse_waits.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/mouse.h"

namespace common {

namespace {
bool LeftDown() { return platform::MouseButton(1); }

// Takes events for `seconds`; an empty read waits briefly, so this never spins.
void Drain(double seconds) {
    const platform::Deadline deadline = platform::Deadline::In(seconds);
    do {
        platform::MouseInput();
    } while (!deadline.Passed());
}
}  // namespace

void WaitMouseIdle(ScreenContext&) {
    for (;;) {
        const bool took = platform::MouseInput();
        if (LeftDown()) continue;
        // A wheel notch is a single event with nothing to follow it: once the queue is empty
        // it counts as still, or the wait would hold the program until the mouse moved.
        if (platform::MouseWheel() == 0 || !took) break;
    }
    platform::Pause(0.01);
}

void WaitButton3Release(ScreenContext&) {
    do {
        platform::MouseInput();
    } while (platform::MouseButton(3));
}

void WaitButton1Release(ScreenContext&) {
    do {
        platform::MouseInput();
    } while (LeftDown());
}

void WaitButton1ReleaseIfDown(ScreenContext&) {
    bool down = false;
    for (;;) {
        while (platform::MouseInput()) down = LeftDown();
        if (!down) return;
    }
}

int MouseClickedWithin(ScreenContext&, double window) {
    do {
        platform::MouseInput();
    } while (LeftDown());
    const platform::Deadline deadline = platform::Deadline::In(window);
    while (!deadline.Passed()) {
        platform::MouseInput();
        if (LeftDown()) return 1;
    }
    return 0;
}

void MouseClicked(ScreenContext& ctx, int& clicked) {
    clicked = 0;
    clicked = MouseClickedWithin(ctx, ctx.Profile->doubleClickWindow);
}

void DrainMouseSlow(ScreenContext&) { Drain(0.4); }
void DrainMouseFast(ScreenContext&) { Drain(0.05); }

void MouseSettlePause(ScreenContext& ctx) {
    for (int round = 1; round <= 5; ++round) {
        do {
            platform::MouseInput();
        } while (LeftDown());
        platform::Pause(ctx.Profile->settlePause);
    }
}

}  // namespace common
