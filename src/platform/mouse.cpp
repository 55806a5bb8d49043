/*
 * Keeps one process-wide queue of mouse events and the last event taken from it. The push
 * functions append at the back, MouseInput moves the front entry into `last`, and the position,
 * button and wheel getters read only `last`. They therefore change only when MouseInput takes an
 * event or ClearMouseQueue resets the state.
 */
#include "platform/mouse.h"

#include <deque>

#include "platform/input_queue.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace platform {

namespace {

struct Queued {
    MouseEvent e;
    bool scripted;
    // Set only by PushMouseMotion, so an event queued by the other push functions is never
    // overwritten by a later move.
    bool motion = false;
};

struct MouseState {
    std::deque<Queued> queue;
    MouseEvent last;
};

MouseState& M() {
    static MouseState m;
    return m;
}

}  // namespace

void PushMouseEvent(const MouseEvent& e) { M().queue.push_back({e, false}); }

namespace detail {

void PushScriptedMouse(const MouseEvent& e) { M().queue.push_back({e, true}); }

// A run of plain moves collapses into the latest one, so a fast pointer does not flood the
// programs' hot-spot redraws.
void PushMouseMotion(const MouseEvent& e) {
    auto& q = M().queue;
    // Only the newest entry may be replaced: move, click, move stays three entries, and the click
    // keeps its place and position.
    if (!q.empty() && q.back().motion && !q.back().scripted) {
        q.back().e = e;
        return;
    }
    q.push_back({e, false, true});
}
bool MouseQueueEmpty() { return M().queue.empty(); }
int ScriptedMouseWaiting() {
    int n = 0;
    for (const auto& q : M().queue) n += q.scripted ? 1 : 0;
    return n;
}
void ClearMouseQueue() {
    M().queue.clear();
    M().last = MouseEvent{};
}
const MouseEvent& LastMouse() { return M().last; }

}  // namespace detail

bool MouseInput() {
    detail::BeforeRead();
    if (M().queue.empty()) detail::FeedScript();
    detail::DropInputOfClosingMoment(detail::Reader::Mouse);
    // The queue is tested afresh here instead of relying on the test above, which came before the
    // calls in between.
    auto& q = M().queue;
    if (!q.empty()) {
        M().last = q.front().e;
        q.pop_front();
        detail::InputFound(detail::Reader::Mouse);
        return true;
    }
    detail::EmptyRead(detail::Reader::Mouse);
    return false;
}

void DiscardMouseEvents() { M().queue.clear(); }

bool MouseWaiting() {
    detail::BeforeRead();
    if (M().queue.empty()) detail::FeedScript();
    detail::DropInputOfClosingMoment(detail::Reader::Mouse);
    return !M().queue.empty();
}

int MouseX() { return M().last.x; }
int MouseY() { return M().last.y; }
// Cells count from 1: with cells 8 pixels wide, x = 7 gives column 1 and x = 8 gives column 2. A
// width of 0 is replaced by 1 to avoid dividing by zero.
int MouseColumn() { return M().last.x / (GridCellWidth() > 0 ? GridCellWidth() : 1) + 1; }
int MouseRow() { return M().last.y / (GridCellHeight() > 0 ? GridCellHeight() : 1) + 1; }

bool MouseButton(int n) {
    const auto& l = M().last;
    return n == 1 ? l.b1 : n == 2 ? l.b2 : n == 3 ? l.b3 : false;
}

int MouseWheel() { return M().last.wheel; }

}  // namespace platform
