// The X event SDL hands on with a window-system event, read apart from the rest of the window
// code: Xlib's header defines names (None, Status, KeyPress, ...) nothing else should see.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "platform/window_sdl.h"

namespace platform::detail {

bool XKeyPressStamp(const SDL_SysWMmsg* msg, std::uint32_t& stamp) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // A key another client sent (XSendEvent) carries whatever moment that client put in it,
    // which would throw the stamp clock off: only the server's own stamps count.
    if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == KeyPress &&
        !msg->msg.x11.event.xkey.send_event) {
        stamp = static_cast<std::uint32_t>(msg->msg.x11.event.xkey.time);
        return true;
    }
#else
    (void)msg;
    (void)stamp;
#endif
    return false;
}

}  // namespace platform::detail
