#include "platform/window.h"

#include <SDL2/SDL.h>

#include <sys/resource.h>
#include <time.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/input_queue.h"
#include "platform/key_stamps.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/screen_model.h"
#include "platform/script.h"
#include "platform/window_sdl.h"

namespace platform {

namespace {

// The text cursor as the window shows it (drawn over the image at each frame).
struct CursorLook {
    bool on = false;
    SDL_Rect r{};
    std::uint32_t rgb = 0;
    bool operator==(const CursorLook& o) const {
        return on == o.on && (!on || (r.x == o.r.x && r.y == o.r.y && r.w == o.r.w &&
                                      r.h == o.r.h && rgb == o.rgb));
    }
};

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
    Uint64 presentBefore = 0;  // the frame before lastPresent
    bool blinkOn = true;
    bool exposed = false;
    // The 8-bit surface over the screen's pixels and the palette it was given; the window
    // surface the last frame went to; the cursor drawn there.
    SDL_Surface* image = nullptr;
    std::array<std::uint32_t, 256> imagePalette{};
    SDL_Surface* lastTarget = nullptr;
    CursorLook drawnCursor;
    // QUAM_BENCH_TRACE: every frame and every key read as a line on stderr, for the benchmarks.
    bool trace = std::getenv("QUAM_BENCH_TRACE") != nullptr;
    // The X server's press stamps matched to the key events SDL makes of them, and noted for
    // the program's read of each.
    KeyStampMatcher stamps;
    KeyNotes keyNotes;
    // The display's stamps of frames asked for and handed back so far: the nth back is the
    // nth asked for.
    std::uint32_t frameStampsAsked = 0, frameStampsGot = 0;
};

Win& W() {
    static Win w;
    return w;
}

detail::DisplayStamps* displayStamps = nullptr;
detail::DisplayStamps& Stamps() { return displayStamps ? *displayStamps : detail::XServerStamps(); }

// Every event SDL makes passes here before it is queued, in the order SDL makes them (a key's
// events come right after the window-system event of its press). The window-system events are
// read for their stamps and dropped: queued, each pointer motion would take three places (SDL's
// motion, the X motion, the XInput2 raw motion that comes even while the pointer is over other
// windows), filling the queue while the program is held up and waking it for nothing. A key
// event goes on carrying the number of its note in place of SDL's time of it, which the note
// holds.
int SDLCALL NoteStamps(void*, SDL_Event* ev) {
    // Key and window-system events come from the thread that pumps; nothing else is touched here.
    switch (ev->type) {
    case SDL_SYSWMEVENT: {
        Win& w = W();
        const WindowSystemEvent e = Stamps().Read(ev->syswm.msg);
        w.stamps.Event(e);
        if (e.kind == WindowSystemKind::FrameShown) detail::NoteFrameStamp(++w.frameStampsGot, e.stamp);
        return 0;
    }
    case SDL_KEYDOWN:
        ev->key.timestamp =
            W().keyNotes.Add({detail::MonotonicNow(), W().stamps.KeyDown(ev->key.repeat != 0)});
        return 1;
    case SDL_TEXTINPUT:
        ev->text.timestamp = W().keyNotes.Add({detail::MonotonicNow(), W().stamps.Text()});
        return 1;
    case SDL_KEYUP:
        ev->key.timestamp = W().keyNotes.Add({detail::MonotonicNow(), {W().stamps.KeyUp(), false}});
        return 1;
    default: return 1;
    }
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
    // The X events come through the filter as well, for the moment each key was pressed and a
    // frame was shown.
    SDL_SetEventFilter(NoteStamps, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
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
        w.lastTarget = nullptr;  // a new window surface, whatever its address
        w.texW = sw;
        w.texH = sh;
    }
}

CursorLook WantedCursor(const Win& w) {
    CursorLook c;
    int x, y, cw, ch;
    if (w.blinkOn && detail::CursorRect(x, y, cw, ch)) {
        c.on = true;
        c.r = SDL_Rect{x, y, cw, ch};
        c.rgb = ScreenPalette()[ForeColour() & 255];
    }
    return c;
}

// The indexed image reaches the window through an 8-bit surface over the screen's own pixels;
// it is made anew only when the image is, and gets the palette only when that changed.
// Returns true when everything must be sent again.
bool PrepareImage(Win& w) {
    const int sw = ScreenWidth(), sh = ScreenHeight();
    bool all = false;
    if (!w.image || w.image->pixels != ScreenPixels() || w.image->w != sw || w.image->h != sh) {
        if (w.image) SDL_FreeSurface(w.image);
        w.image = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(ScreenPixels()), sw,
                                                     sh, 8, sw, SDL_PIXELFORMAT_INDEX8);
        if (!w.image) return false;
        all = true;
    }
    const std::uint32_t* pal = ScreenPalette();
    if (all || !std::equal(pal, pal + 256, w.imagePalette.begin())) {
        SDL_Color colours[256];
        for (int i = 0; i < 256; ++i)
            colours[i] = SDL_Color{static_cast<Uint8>(pal[i] >> 16),
                                   static_cast<Uint8>(pal[i] >> 8), static_cast<Uint8>(pal[i]), 255};
        SDL_SetPaletteColors(w.image->format->palette, colours, 0, 256);
        std::copy(pal, pal + 256, w.imagePalette.begin());
        all = true;
    }
    return all;
}

void Widen(bool& any, SDL_Rect& region, const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (!any) region = r;
    else SDL_UnionRect(&region, &r, &region);
    any = true;
}

long long TraceNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

void TraceLine(const char* what, const SDL_Rect* r) {
    const long long ns = TraceNow();
    if (r) std::fprintf(stderr, "%s %lld %d %d %d %d\n", what, ns, r->x, r->y, r->w, r->h);
    else std::fprintf(stderr, "%s %lld\n", what, ns);
}

// Sends what changed since the last frame: the changed rectangle of the image and the cursor
// cell when the cursor moved or blinked; nothing at all when nothing changed.
void Present() {
    Win& w = W();
    EnsureWindow();
    if (!w.videoOk || !w.win) return;
    SDL_Surface* target = SDL_GetWindowSurface(w.win);
    if (!target) return;
    const int sw = ScreenWidth(), sh = ScreenHeight();
    bool all = PrepareImage(w);
    if (!w.image) return;
    all = all || target != w.lastTarget || w.exposed;
    w.exposed = false;
    bool any = false;
    SDL_Rect region{};
    if (all) Widen(any, region, SDL_Rect{0, 0, sw, sh});
    int x, y, rw, rh;
    if (ChangedRect(x, y, rw, rh)) Widen(any, region, SDL_Rect{x, y, rw, rh});
    const CursorLook cursor = WantedCursor(w);
    if (!(cursor == w.drawnCursor)) {
        if (w.drawnCursor.on) Widen(any, region, w.drawnCursor.r);
        if (cursor.on) Widen(any, region, cursor.r);
    }
    // Image sent over the cursor cell hides the cursor: it is drawn again.
    if (any && cursor.on && SDL_HasIntersection(&region, &cursor.r)) Widen(any, region, cursor.r);
    MarkPresented();
    if (!any) return;
    SDL_Rect screenRect{0, 0, sw, sh};
    SDL_IntersectRect(&region, &screenRect, &region);
    SDL_Rect to = region;
    SDL_BlitSurface(w.image, &region, target, &to);
    if (cursor.on) {
        SDL_Rect r = cursor.r;
        SDL_FillRect(target, &r, SDL_MapRGB(target->format, cursor.rgb >> 16,
                                            (cursor.rgb >> 8) & 255, cursor.rgb & 255));
    }
    // The frame that shows a question gets the display's stamp, on the clock of the keys'.
    std::uint32_t frameStamp = 0;
    if (detail::QuestionAwaitsFrame() && Stamps().RequestFrameStamp(w.win))
        frameStamp = ++w.frameStampsAsked;
    SDL_UpdateWindowSurfaceRects(w.win, &region, 1);
    // On screen once the frame has gone out, not when it was begun.
    detail::NoteFramePresented(frameStamp);
    w.lastTarget = target;
    w.drawnCursor = cursor;
    if (w.trace) TraceLine("frame", &region);
    w.presentBefore = w.lastPresent;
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

// What the filter noted of a key event: when SDL met it (on the program's clock; not when the key
// was pressed if the program was held up) and its press.
KeyNotes::Note Noted(Uint32 number) {
    return W().keyNotes.Take(number).value_or(KeyNotes::Note{detail::MonotonicNow(), {}});
}

// Moves one event into the mouse queue or, for keys, into `keys`, the keys of this look.
void Translate(const SDL_Event& ev, std::vector<detail::MetKey>& keys) {
    switch (ev.type) {
    case SDL_QUIT: OnCloseRequest(); break;
    case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
            ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            W().exposed = true;
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && W().win)
            SDL_SetWindowKeyboardGrab(W().win, SDL_TRUE);
        if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST && W().win)
            SDL_SetWindowKeyboardGrab(W().win, SDL_FALSE);
        break;
    case SDL_KEYDOWN: {
        SDL_Keycode k = ev.key.keysym.sym;
        const KeyNotes::Note note = Noted(ev.key.timestamp);
        if (IsKeypadDigit(k) && (ev.key.keysym.mod & KMOD_NUM)) break;  // comes as text
        std::string s = KeyStringFor(k, ModBits(ev.key.keysym.mod));
        if (!s.empty()) keys.push_back({s, note.met, note.press.stamp, note.press.repeat});
        break;
    }
    case SDL_KEYUP: {
        // No key of its own, but the moment the key before the next one was let go; a modifier,
        // which is no key of its own when pressed either, is not.
        const KeyNotes::Note note = Noted(ev.key.timestamp);
        const SDL_Scancode code = ev.key.keysym.scancode;
        const bool modifier = (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) || code == SDL_SCANCODE_MODE;
        if (!modifier) keys.push_back({"", note.met, note.press.stamp, false, true});
        break;
    }
    case SDL_TEXTINPUT: {
        const KeyNotes::Note note = Noted(ev.text.timestamp);
        // Ctrl and Alt combinations were taken from the key table already.
        if (SDL_GetModState() & (KMOD_CTRL | KMOD_LALT)) break;
        std::string cp = Utf8ToCp437(ev.text.text);
        for (char c : cp) keys.push_back({std::string(1, c), note.met, note.press.stamp, note.press.repeat});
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

namespace {
// At most two frames in any 32 ms: about 60 a second in a burst of redraws, while a lone frame
// (a key's echo just after a cursor blink or the clock) goes out at once.
constexpr Uint64 kFramePairMs = 32;
constexpr Uint64 kBlinkMs = 500;    // the text cursor's half period

// Whether the window has something to show: a changed image, a moved or blinking cursor, an
// exposed or not yet created window.
bool FrameWanted(Win& w) {
    w.blinkOn = (SDL_GetTicks64() / kBlinkMs) % 2 == 0;
    return ScreenChanged() || w.exposed || !w.win || !(WantedCursor(w) == w.drawnCursor);
}
}  // namespace

void PumpWindowEvents() {
    Win& w = W();
    if (!StartVideo()) return;
    SDL_Event ev;
    std::vector<detail::MetKey> keys;
    while (SDL_PollEvent(&ev)) Translate(ev, keys);
    detail::QueueMetKeys(keys);
    if (FrameWanted(w) && SDL_GetTicks64() - w.presentBefore >= kFramePairMs) Present();
}

int WindowDueInMs() {
    Win& w = W();
    if (!w.videoOk || !w.win) return -1;
    const Uint64 now = SDL_GetTicks64();
    int due = -1;
    if (FrameWanted(w)) {
        const Uint64 since = now - w.presentBefore;
        due = since >= kFramePairMs ? 0 : static_cast<int>(kFramePairMs - since);
    }
    int x, y, cw, ch;
    if (detail::CursorRect(x, y, cw, ch)) {
        const int blink = static_cast<int>(kBlinkMs - now % kBlinkMs);
        if (due < 0 || blink < due) due = blink;
    }
    return due;
}

bool WaitForWindowEvent(int ms) {
    if (ms <= 0) return false;
    if (StartVideo()) return SDL_WaitEventTimeout(nullptr, ms) == 1;
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
    return false;
}

void TraceKeyRead() {
    if (W().trace) TraceLine("key", nullptr);
}

void TraceIdle() {
    // "idle ns 1": the screen changed but its frame is still held back by the frame rate.
    if (W().trace) std::fprintf(stderr, "idle %lld %d\n", TraceNow(), ScreenChanged() ? 1 : 0);
}

void UseDisplayStamps(DisplayStamps* stamps) { displayStamps = stamps; }

void PresentNow() {
    if (StartVideo()) Present();
}

void ShutdownWindow() {
    Win& w = W();
    if (w.image) SDL_FreeSurface(w.image);
    w.image = nullptr;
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
