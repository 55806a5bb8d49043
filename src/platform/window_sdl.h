// Internal: the SDL side of the window (video is started only when a real window is wanted).
#pragma once

#include <cstdint>

#include "platform/key_stamps.h"

struct SDL_SysWMmsg;
struct SDL_Window;

namespace platform::detail {

// True when a real window can be shown (not scripted, and the video driver started).
bool VideoAvailable();
// Moves window events into the key and mouse queues and presents what changed on the screen
// (at most about 60 times a second) or the cursor blinks.
void PumpWindowEvents();
// Blocks up to ms milliseconds for a window event (a plain sleep when there is no window).
// True when an event ended the wait.
bool WaitForWindowEvent(int ms);
// Milliseconds until the window has something to do by itself (a frame held back by the frame
// rate, the text cursor's next blink); -1 when nothing.
int WindowDueInMs();
// QUAM_BENCH_TRACE: notes a key read on stderr for the key-latency benchmark.
void TraceKeyRead();
// With the benchmark trace on: notes the moment a wait for input begins after input was handled,
// and whether a frame of the changed screen is still to come.
void TraceIdle();
// Presents the screen now (when there is a window).
void PresentNow();
// Closes the window and stops video (program end, before exec).
void ShutdownWindow();
// The display server's side of the stamps: reading the window-system events SDL hands on, and a
// stamp of the moment a frame goes out. The X server's by default; tests put in their own.
class DisplayStamps {
public:
    virtual ~DisplayStamps() = default;
    // What a window-system event is: a key pressed (with the server's stamp of the press) or
    // released, the keys down as the window gets the keyboard, or a frame shown (with its stamp
    // of a frame asked for with RequestFrameStamp).
    virtual WindowSystemEvent Read(const SDL_SysWMmsg* msg) = 0;
    // Asks for a stamp of the frame about to be sent to the window, taken by the server no later
    // than it draws that frame and handed back (as FrameShown, one for each request, in order)
    // ahead of any key pressed after it. False where the display gives no such stamps.
    virtual bool RequestFrameStamp(SDL_Window* window) = 0;
};
DisplayStamps& XServerStamps();
// nullptr puts the X server's back.
void UseDisplayStamps(DisplayStamps* stamps);

}  // namespace platform::detail
