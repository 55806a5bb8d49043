// Keys as the programs read them: key strings. An ordinary key is one CP437 byte (printable
// characters come from text input only; Enter 13, Esc 27, Tab 9, Backspace 8, Ctrl+A..Z 1..26);
// an extended key is a zero byte and a code (F1..F10 59..68, F11/F12 133/134, Home 71, Up 72,
// PgUp 73, Left 75, Right 77, End 79, Down 80, PgDn 81, Ins 82, Del 83, Alt+letter its scan code,
// Shift/Ctrl/Alt F-keys and the rest with their classic codes). Auto-repeat repeats the string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The next key string, or "" when no key is waiting (the read pumps events, presents the screen
// and, when empty, waits briefly for events).
std::string InKey();

// Throws away the keys waiting now (script events still to come are never thrown away).
void DiscardKeys();

// A question no one can expect: the keys waiting now are thrown away, and every typed key that
// reaches it is dropped unless a person can have read the question before pressing it: pressed
// kSeenPause or more after the question was put on screen and after the key pressed before it
// (any key, one pressed before the question too). A key that runs on in a burst, however long,
// was meant for what came before; so are the repeats of a key held down, however long it is
// held: the answer is a fresh press. A script's own lines are kept, as by DiscardKeys; a burst's
// and a typed line's are typed keys. EndUnseenMoment ends it once the question has its answer.
void DiscardKeysUnseen();
void EndUnseenMoment();

// The pause a person needs to read a question and press a key for it. Keys typed on in a burst
// come 1-100 ms apart.
inline constexpr double kSeenPause = 0.15;

// True when a key is waiting (without taking it).
bool KeyWaiting();

// The extended key string: a zero byte and the code.
inline std::string ExtKey(int code) { return std::string(1, '\0') + static_cast<char>(code); }

namespace key {
inline constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                     F9 = 67, F10 = 68, F11 = 133, F12 = 134;
inline constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                     PgDn = 81, Ins = 82, Del = 83;
inline constexpr char Enter = 13, Esc = 27, Tab = 9, Backspace = 8;
}  // namespace key

// Modifier bits for the key table.
namespace mod {
inline constexpr unsigned Shift = 1, Ctrl = 2, Alt = 4;
}

// The key table: key string of a key-down that is not delivered as text input. keycode is an
// SDL keycode (SDLK_*), mods the bits above. Returns "" when the key gives nothing by itself
// (printable characters arrive as text input; lone modifiers).
std::string KeyStringFor(std::int32_t sdlKeycode, unsigned mods);

// The key string of a script key name ("ENTER", "F1", "SHIFT+F1", "CTRL+A", "ALT+X", "a").
// Returns false for an unknown name.
bool KeyStringForName(std::string_view name, std::string& out);

// Queue a key string as if typed (used by the event pump and the scripted driver): pressed now,
// or at `pressed` on the clock MonotonicSeconds reads (at or after the key queued before it).
void PushKey(const std::string& keyString);
void PushKey(const std::string& keyString, double pressed);

}  // namespace platform
