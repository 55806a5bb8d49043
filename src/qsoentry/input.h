// The QSO entry program's waits for the user: the key-or-click wait of every screen and the
// one-line field editor, built on the shared engines, with the program's mouse reading, hot
// spots, clock and help-and-mouse menu.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/key_click_wait.h"
#include "qsoentry/mouse_menu.h"

namespace qsoentry {

struct EntryState;

// What a wait does with the keys typed before it opened: a wait that always follows the keys
// before it (the confirmation after the last field, the steps of an edit) takes them as typed for
// it; any other drops them. A box the operator cannot expect (a duplicate, a wrong exchange or
// prefix, a time too short, the category's mode) drops as well the keys of a burst that runs on
// into it: a quick operator types on, and what they typed would answer the box and run on into
// the fields behind it. A key pressed after a pause in which they can have read the box is its
// answer, however soon after the box that is.
enum class TypedAhead { Dropped, Taken, DroppedTillSeen };

// In: the context word of the screen; out: the key string, upper-cased byte by byte. The
// result also holds the key as typed.
common::KeyClickResult WaitKeyOrClickEntry(EntryState& s, std::string& word,
                                           TypedAhead typedAhead = TypedAhead::Dropped);

// The field starts at the text cursor. code: in, the hot-spot context; out, the exit code.
// cursorStartFlag 0: the cursor starts on the first position, else after the text.
void EditFieldEntry(EntryState& s, double length, double& code, double cursorStartFlag,
                    std::string& text, int fg, int bg);

// Reads at most one mouse event into MouseState; found 1 when it read one.
void ColourSwitchHotspotEntry(EntryState& s, int& found);
// Waits until the right button is up, then until the left one is.
void RightClicked(EntryState& s);

// The buttons behind the field editor: action 0 nothing, 1 a key, 2 a command word.
void EntryFieldHotspots(EntryState& s, int context, int& action, std::string& key);
// The items (numbers into the mouse-menu table) the next waits offer behind "H".
void PrepareMouseMenu(EntryState& s, std::initializer_list<int16_t> items);
// The help-and-mouse menu behind "H": done 1 with the chosen item's key, 0 when left.
void OpenMouseMenu(EntryState& s, int& done, std::string& key, int count);
// The menu step of the field editor's buttons: the context's menu becomes the prepared one, and
// on a right click it opens; action 1 with the chosen (or typed) key, else 0.
void FieldMouseMenu(EntryState& s, int context, int& action, std::string& key);
// The menu's hooks into the program: its mouse reader, right-button wait, clocks and fonts.
MouseMenuIo MouseMenuIoOf(EntryState& s);

}  // namespace qsoentry
