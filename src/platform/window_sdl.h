// Internal: the SDL side of the window (video is started only when a real window is wanted).
#pragma once

namespace platform::detail {

// True when a real window can be shown (not scripted, and the video driver started).
bool VideoAvailable();
// Moves window events into the key and mouse queues and presents the screen when it changed
// (at most about 60 times a second) or the cursor blinks.
void PumpWindowEvents();
// Blocks up to ms milliseconds for a window event (a plain sleep when there is no window).
void WaitForWindowEvent(int ms);
// Presents the screen now (when there is a window).
void PresentNow();
// Closes the window and stops video (program end, before exec).
void ShutdownWindow();

}  // namespace platform::detail
