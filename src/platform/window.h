// The program window. Positions are client-area coordinates on the desktop, so saving and
// restoring them at every hand-over does not drift by the frame. In scripted mode there is no
// real window, but title, position and visibility are kept exactly.
#pragma once

#include <string>
#include <string_view>

namespace platform {

void SetWindowTitle(std::string_view title);
std::string WindowTitle();

int WindowX();
int WindowY();
void MoveWindow(int x, int y);

void HideWindow();
void ShowWindow();
bool WindowShown();

// Claims the close request: afterwards the close button only counts requests. Returns the number
// of requests that were pending (and clears them).
int BlockClose();
// Requests counted since the last call (claimed windows only); clears the count.
int CloseRequests();
// True once the close request has been claimed.
bool CloseBlocked();

// Called by the event pump on a close request: counts it when claimed, else ends the program
// at once.
void OnCloseRequest();

}  // namespace platform
