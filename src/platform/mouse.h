// The mouse event queue. Buttons: 1 left, 2 right, 3 middle. Wheel: -1 away from the user,
// +1 towards; a wheel movement of several notches gives one event per notch.
// Position, buttons and wheel stay those of the last event taken.
#pragma once

namespace platform {

// Takes the next mouse event; false when none was waiting (the read pumps events, presents the
// screen and, when empty, waits briefly).
bool MouseInput();

int MouseX();  // pixels of the screen image
int MouseY();
// The grid cell under the pointer of the last event (1-based, cells of the screen grid,
// i.e. CellW x CellH or the text screen's font).
int MouseColumn();
int MouseRow();
bool MouseButton(int n);  // n = 1, 2, 3
int MouseWheel();

void ShowMousePointer(bool visible);

// A mouse event as the pump and the scripted driver queue it.
struct MouseEvent {
    int x = 0, y = 0;
    bool b1 = false, b2 = false, b3 = false;
    int wheel = 0;
};
void PushMouseEvent(const MouseEvent& e);
// Whether events are waiting (without taking one).
bool MouseWaiting();
// Drops the events waiting; position and buttons stay those of the last one taken. For a box
// that takes no clicks: those made on it must not act on the screen after it.
void DiscardMouseEvents();

}  // namespace platform
