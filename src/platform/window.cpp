#include "platform/window.h"

#include <SDL2/SDL.h>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/input_queue.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/screen_model.h"
#include "platform/script.h"
#include "platform/window_sdl.h"

namespace platform {

namespace {

struct Win {
    bool videoTried = false, videoOk = false;
    SDL_Window* win = nullptr;
    int texW = 0, texH = 0;
    std::string title = "QUAM";
    int x = 10, y = 10;
    bool shown = true;
    bool pointer = true;
    int closeCount = 0;
    bool closeBlocked = false;
    Uint64 lastPresent = 0;
    bool blinkOn = true;
    bool exposed = false;
};

Win& W() {
    static Win w;
    return w;
}

bool StartVideo() {
    Win& w = W();
    if (w.videoTried) return w.videoOk;
    w.videoTried = true;
    if (IsScripted()) return false;
    SDL_SetHint(SDL_HINT_GRAB_KEYBOARD, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A plain framebuffer starts in milliseconds where a GL renderer takes most of a second.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Termination signals keep ending the program; a claimed close button must not swallow them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "window: no display (%s); running without a window\n",
                     SDL_GetError());
        return false;
    }
    w.videoOk = true;
    SDL_StartTextInput();
    return true;
}

void EnsureWindow() {
    Win& w = W();
    if (!StartVideo()) return;
    int sw = ScreenWidth(), sh = ScreenHeight();
    if (!w.win) {
        Uint32 flags = w.shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
        w.win = SDL_CreateWindow(w.title.c_str(), w.x, w.y, sw, sh, flags);
        if (!w.win) {
            std::fprintf(stderr, "window: %s\n", SDL_GetError());
            w.videoOk = false;
            return;
        }
        SDL_ShowCursor(w.pointer ? SDL_ENABLE : SDL_DISABLE);
        w.texW = sw;
        w.texH = sh;
    }
    if (w.texW != sw || w.texH != sh) {
        SDL_SetWindowSize(w.win, sw, sh);
        w.texW = sw;
        w.texH = sh;
    }
}

void Present() {
    Win& w = W();
    EnsureWindow();
    if (!w.videoOk || !w.win) return;
    SDL_Surface* target = SDL_GetWindowSurface(w.win);
    if (!target) return;
    const int sw = ScreenWidth(), sh = ScreenHeight();
    // The indexed image goes to the window through an 8-bit surface carrying the live palette.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(ScreenPixels()), sw, sh, 8, sw, SDL_PIXELFORMAT_INDEX8);
    if (!src) return;
    SDL_Color colours[256];
    const std::uint32_t* pal = ScreenPalette();
    for (int i = 0; i < 256; ++i)
        colours[i] = SDL_Color{static_cast<Uint8>(pal[i] >> 16), static_cast<Uint8>(pal[i] >> 8),
                               static_cast<Uint8>(pal[i]), 255};
    SDL_SetPaletteColors(src->format->palette, colours, 0, 256);
    SDL_BlitSurface(src, nullptr, target, nullptr);
    SDL_FreeSurface(src);
    int cx, cy, cw, ch;
    if (w.blinkOn && detail::CursorRect(cx, cy, cw, ch)) {
        Uint32 c = pal[ForeColour() & 255];
        SDL_Rect r{cx, cy, cw, ch};
        SDL_FillRect(target, &r, SDL_MapRGB(target->format, c >> 16, (c >> 8) & 255, c & 255));
    }
    SDL_UpdateWindowSurface(w.win);
    MarkPresented();
    w.lastPresent = SDL_GetTicks64();
    // For the start-up benchmark: the launcher's time stamp, in ns of the real-time clock.
    static bool first = true;
    if (first) {
        first = false;
        if (const char* t0 = std::getenv("QUAM_BENCH_T0")) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            double ms = (now.tv_sec * 1e9 + now.tv_nsec - std::strtod(t0, nullptr)) / 1e6;
            rusage ru{};
            getrusage(RUSAGE_SELF, &ru);
            double cpu = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
                         (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
            std::fprintf(stderr, "first frame after %.1f ms (%.1f ms of CPU)\n", ms, cpu);
        }
    }
}

unsigned ModBits(Uint16 m) {
    unsigned b = 0;
    if (m & KMOD_SHIFT) b |= mod::Shift;
    if (m & KMOD_CTRL) b |= mod::Ctrl;
    if (m & KMOD_LALT) b |= mod::Alt;
    return b;
}

bool IsKeypadDigit(SDL_Keycode k) {
    return (k >= SDLK_KP_1 && k <= SDLK_KP_0) || k == SDLK_KP_PERIOD;
}

MouseEvent PointerEvent(int x, int y) {
    MouseEvent e;
    e.x = x;
    e.y = y;
    Uint32 b = SDL_GetMouseState(nullptr, nullptr);
    e.b1 = b & SDL_BUTTON_LMASK;
    e.b2 = b & SDL_BUTTON_RMASK;  // SDL counts the middle button as 2, the programs the right
    e.b3 = b & SDL_BUTTON_MMASK;
    return e;
}

void Translate(const SDL_Event& ev) {
    switch (ev.type) {
    case SDL_QUIT: OnCloseRequest(); break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) W().exposed = true;
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && W().win)
            SDL_SetWindowKeyboardGrab(W().win, SDL_TRUE);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && W().win)
            SDL_SetWindowKeyboardGrab(W().win, SDL_FALSE);
        break;
    case SDL_KEYDOWN: {
        SDL_Keycode k = ev.key.keysym.sym;
        if (IsKeypadDigit(k) && (ev.key.keysym.mod & KMOD_NUM)) break;  // comes as text
        std::string s = KeyStringFor(k, ModBits(ev.key.keysym.mod));
        if (!s.empty()) PushKey(s);
        break;
    }
    case SDL_TEXTINPUT: {
        // Ctrl and Alt combinations were taken from the key table already.
        if (SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) break;
        std::string cp = Utf8ToCp437(ev.text.text);
        for (char c : cp) PushKey(std::string(1, c));
        break;
    }
    case SDL_MOUSEMOTION: detail::PushMouseMotion(PointerEvent(ev.motion.x, ev.motion.y)); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: PushMouseEvent(PointerEvent(ev.button.x, ev.button.y)); break;
    case SDL_MOUSEWHEEL: {
        int notches = ev.wheel.y;
        if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        // Away from the user (SDL positive) is -1 for the programs; one event per notch.
        for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
            MouseEvent e = PointerEvent(mx, my);
            e.wheel = notches > 0 ? -1 : 1;
            PushMouseEvent(e);
        }
        break;
    }
    default: break;
    }
}

}  // namespace

namespace detail {

bool VideoAvailable() { return StartVideo(); }

void PumpWindowEvents() {
    Win& w = W();
    if (!StartVideo()) return;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) Translate(ev);
    Uint64 now = SDL_GetTicks64();
    bool blink = (now / 500) % 2 == 0;
    bool blinkChanged = CursorVisible() && blink != w.blinkOn;
    if ((ScreenChanged() || blinkChanged || w.exposed || !w.win) && now - w.lastPresent >= 16) {
        w.blinkOn = blink;
        w.exposed = false;
        Present();
    }
}

void WaitForWindowEvent(int ms) {
    if (ms <= 0) return;
    if (StartVideo()) {
        SDL_WaitEventTimeout(nullptr, ms);
        return;
    }
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

void PresentNow() {
    if (StartVideo()) Present();
}

void ShutdownWindow() {
    Win& w = W();
    if (w.win) SDL_DestroyWindow(w.win);
    w.win = nullptr;
    if (w.videoOk) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    w.videoOk = false;
    w.videoTried = true;  // no window comes back after the end
}

}  // namespace detail

void SetWindowTitle(std::string_view title) {
    W().title = std::string(title);
    if (W().win) SDL_SetWindowTitle(W().win, W().title.c_str());
}
std::string WindowTitle() { return W().title; }

int WindowX() {
    if (W().win) SDL_GetWindowPosition(W().win, &W().x, &W().y);
    return W().x;
}
int WindowY() {
    if (W().win) SDL_GetWindowPosition(W().win, &W().x, &W().y);
    return W().y;
}

void MoveWindow(int x, int y) {
    W().x = x;
    W().y = y;
    if (W().win) SDL_SetWindowPosition(W().win, x, y);
}

void HideWindow() {
    W().shown = false;
    if (W().win) SDL_HideWindow(W().win);
}
void ShowWindow() {
    W().shown = true;
    if (W().win) SDL_ShowWindow(W().win);
}
bool WindowShown() { return W().shown; }

int BlockClose() {
    W().closeBlocked = true;
    int n = W().closeCount;
    W().closeCount = 0;
    return n;
}

int CloseRequests() {
    int n = W().closeCount;
    W().closeCount = 0;
    return n;
}

bool CloseBlocked() { return W().closeBlocked; }

void OnCloseRequest() {
    if (W().closeBlocked) {
        ++W().closeCount;
        return;
    }
    EndAtOnce();
}

void ShowMousePointer(bool visible) {
    W().pointer = visible;
    if (W().win) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform
