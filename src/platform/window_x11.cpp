// The X server's stamps, read apart from the rest of the window code: Xlib's header defines names
// (None, Status, KeyPress, ...) nothing else should see.
// Ours first: Xlib's names (KeyPress among them) are macros.
#include "platform/window_sdl.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(QUAM_X11)
#include <X11/Xatom.h>
#define QUAM_X_STAMPS 1
#endif

namespace platform::detail {

namespace {

class XServerStampsImpl final : public DisplayStamps {
public:
    WindowSystemEvent Read(const SDL_SysWMmsg* msg) override {
        WindowSystemEvent out;
#if QUAM_X_STAMPS
        if (!msg || msg->subsystem != SDL_SYSWM_X11) return out;
        const XEvent& e = msg->msg.x11.event;
        // An event another client sent (XSendEvent) carries whatever moment that client put in
        // it, which would throw the stamp clock off: only the server's own stamps count.
        if ((e.type == KeyPress || e.type == KeyRelease) && !e.xkey.send_event) {
            out.kind = e.type == KeyPress ? WindowSystemKind::KeyPressed : WindowSystemKind::KeyReleased;
            out.stamp = static_cast<std::uint32_t>(e.xkey.time);
            out.key = e.xkey.keycode;
            return out;
        }
        // Sent as the window gets the keyboard: bit k of the vector is key k.
        if (e.type == KeymapNotify) {
            out.kind = WindowSystemKind::KeysDown;
            for (unsigned k = 0; k < out.down.size(); ++k)
                out.down[k] = (static_cast<unsigned char>(e.xkeymap.key_vector[k / 8]) >> (k % 8)) & 1;
            return out;
        }
        if (e.type == PropertyNotify && !e.xproperty.send_event && atom_ != None &&
            e.xproperty.window == window_ && e.xproperty.atom == atom_ &&
            e.xproperty.state == PropertyNewValue) {
            out.kind = WindowSystemKind::FrameShown;
            out.stamp = static_cast<std::uint32_t>(e.xproperty.time);
        }
#else
        (void)msg;
#endif
        return out;
    }

    // A property change on the window: the server stamps it when it carries it out and tells
    // the window's owner in order with the other events, keys included.
    bool RequestFrameStamp(SDL_Window* window) override {
#if QUAM_X_STAMPS
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
            return false;
        Display* display = info.info.x11.display;
        const Window xwindow = info.info.x11.window;
        if (display != display_ || xwindow != window_) {
            display_ = display;
            window_ = xwindow;
            atom_ = XInternAtom(display, "_QUAM_FRAME_SHOWN", False);
            // SDL asks for property changes of its windows already; asking again costs nothing.
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, xwindow, &attributes))
                XSelectInput(display, xwindow, attributes.your_event_mask | PropertyChangeMask);
        }
        // Queued, not sent: it goes out with the frame on the same connection (SDL ends a frame
        // with XSync), so the server stamps it right before it draws the frame, however long
        // the program is held up meanwhile.
        unsigned char none = 0;
        XChangeProperty(display, xwindow, atom_, XA_INTEGER, 8, PropModeReplace, &none, 0);
        return true;
#else
        (void)window;
        return false;
#endif
    }

private:
#if QUAM_X_STAMPS
    Display* display_ = nullptr;
    Window window_ = None;
    Atom atom_ = None;
#endif
};

}  // namespace

DisplayStamps& XServerStamps() {
    static XServerStampsImpl stamps;
    return stamps;
}

}  // namespace platform::detail
