// The X server's stamps, read apart from the rest of the window code: Xlib's header defines names
// (None, Status, KeyPress, ...) nothing else should see.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include "platform/window_sdl.h"

namespace platform::detail {

namespace {

class XServerStampsImpl final : public DisplayStamps {
public:
    WindowSystemKind Read(const SDL_SysWMmsg* msg, std::uint32_t& stamp) override {
#if defined(SDL_VIDEO_DRIVER_X11)
        if (!msg || msg->subsystem != SDL_SYSWM_X11) return WindowSystemKind::Other;
        const XEvent& e = msg->msg.x11.event;
        // An event another client sent (XSendEvent) carries whatever moment that client put in
        // it, which would throw the stamp clock off: only the server's own stamps count.
        if (e.type == KeyPress && !e.xkey.send_event) {
            stamp = static_cast<std::uint32_t>(e.xkey.time);
            return WindowSystemKind::KeyPressed;
        }
#else
        (void)msg;
        (void)stamp;
#endif
        return WindowSystemKind::Other;
    }
};

}  // namespace

DisplayStamps& XServerStamps() {
    static XServerStampsImpl stamps;
    return stamps;
}

}  // namespace platform::detail
