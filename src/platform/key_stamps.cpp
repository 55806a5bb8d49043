/*
 * Ties key events to the window system's stamps and puts those stamps on the program's clock. A
 * press goes from Event to KeyDown and then to Text, and each hand-over empties its slot, so it
 * serves once. KeyNotes keeps a press under a number until it is read; StampClock unwraps stamps
 * and tracks the delivery delay.
 */
#include "platform/key_stamps.h"

#include <algorithm>
#include <utility>

namespace platform {

void KeyStampMatcher::Event(const WindowSystemEvent& e) {
    // Whatever came before this event is done with: a press never passes to a later key.
    key_ = {};
    press_.reset();
    release_.reset();
    const bool known = e.key < down_.size();
    switch (e.kind) {
        case WindowSystemKind::KeyPressed: {
            const bool again = lastRelease_.key == e.key && lastRelease_.stamp == e.stamp;
            // A code of 256 or more has no bit in down_, so only a matching release stamp marks it
            // as a repeat.
            press_ = KeyPress{e.stamp, (known && down_[e.key]) || again};
            if (known) down_[e.key] = true;
            break;
        }
        case WindowSystemKind::KeyReleased:
            release_ = e.stamp;
            lastRelease_ = {e.key, e.stamp};
            if (known) down_[e.key] = false;
            break;
        case WindowSystemKind::KeysDown: down_ = e.down; break;
        case WindowSystemKind::FrameShown:
        case WindowSystemKind::Other: break;
    }
}

KeyPress KeyStampMatcher::KeyDown(bool repeat) {
    if (press_) {
        key_ = *press_;
        press_.reset();
    } else {
        key_ = {std::nullopt, repeat};
    }
    return key_;
}

std::optional<std::uint32_t> KeyStampMatcher::KeyUp() { return std::exchange(release_, std::nullopt); }

KeyPress KeyStampMatcher::Text() { return std::exchange(key_, {}); }

std::uint32_t KeyNotes::Add(const Note& note) {
    notes_.emplace_back(++next_, note);
    return next_;
}

std::optional<KeyNotes::Note> KeyNotes::Take(std::uint32_t number) {
    // Numbers only grow (a wrap after four thousand million keys is taken as growth too).
    while (!notes_.empty() && static_cast<std::int32_t>(notes_.front().first - number) < 0)
        notes_.pop_front();
    // A number already taken gives nothing, and later notes stay.
    if (notes_.empty() || notes_.front().first != number) return std::nullopt;
    const Note note = notes_.front().second;
    notes_.pop_front();
    return note;
}

double StampClock::Unwrap(std::uint32_t stamp) {
    // The signed difference undoes the wrap: after 4294967290, stamp 4 is 10 ms later and gives
    // 4294967300.
    if (!std::exchange(stamped_, true)) last_ = stamp;
    else last_ += static_cast<std::int32_t>(stamp - static_cast<std::uint32_t>(last_));
    return static_cast<double>(last_) / 1000.0;
}

void StampClock::Learn(double server, double met) {
    constexpr double kCreep = 0.001;  // seconds a second
    const double gap = met - server;
    // From a floor of 5.0, a gap of 5.3 met 10 seconds later raises it only to 5.01.
    if (!std::exchange(learned_, true)) floor_ = gap;
    else floor_ = std::min(gap, floor_ + kCreep * std::max(0.0, met - learnedAt_));
    learnedAt_ = met;
}

}  // namespace platform
