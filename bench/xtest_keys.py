# Imported by the benchmarks that send keys to a real window: a key press and release through
# the X test extension from a process that is already running, so no tool's own start (about
# 10 ms for xdotool) lands in the figures. Needs the libraries xdotool itself uses.
import ctypes
import os
import signal
import sys
import threading
import time

_x11 = ctypes.CDLL("libX11.so.6")
_xtst = ctypes.CDLL("libXtst.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
_xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
_x11.XGetImage.restype = ctypes.c_void_p
_x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_x11.XGetPixel.restype = ctypes.c_ulong
_x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
_x11.XDestroyImage.argtypes = [ctypes.c_void_p]
_x11.XCreateSimpleWindow.restype = ctypes.c_ulong
_x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
_x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
_ZPIXMAP = 2
_ALL_PLANES = 0xFFFFFFFF

BACKSPACE = 0xFF08
RETURN = 0xFF0D
ESCAPE = 0xFF1B


def keysyms(words):
    """The keysyms of words as a bench names them: ENTER and ESC those keys, any other word its
    characters."""
    named = {"ENTER": RETURN, "ESC": ESCAPE}
    return [k for w in words for k in ([named[w]] if w in named else [ord(c) for c in w])]


class Keys:
    def __init__(self, display_name):
        self._display = _x11.XOpenDisplay(display_name.encode())
        if not self._display:
            sys.exit("no X display " + display_name)
        self._codes = {}

    def press(self, keysym):
        """Sends one key (a keysym: ord("j"), BACKSPACE) and returns the moment (ns) it went out."""
        code = self._codes.get(keysym)
        if code is None:
            code = self._codes[keysym] = _x11.XKeysymToKeycode(self._display, keysym)
            _x11.XFlush(self._display)
        sent = time.time_ns()
        _xtst.XTestFakeKeyEvent(self._display, code, 1, 0)
        _xtst.XTestFakeKeyEvent(self._display, code, 0, 0)
        _x11.XFlush(self._display)
        return sent

    def move(self, x, y):
        """Moves the pointer to (x, y) on the screen."""
        _xtst.XTestFakeMotionEvent(self._display, -1, x, y, 0)
        _x11.XFlush(self._display)

    def pixel(self, window, x, y):
        """The colour (0xRRGGBB) the server shows at (x, y) of a window."""
        image = _x11.XGetImage(self._display, window, x, y, 1, 1, _ALL_PLANES, _ZPIXMAP)
        if not image:
            return None
        colour = _x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        _x11.XDestroyImage(image)
        return colour

    def open_window(self, x, y, width, height):
        """A plain window of this client at (x, y) on the screen, shown while the client runs."""
        window = _x11.XCreateSimpleWindow(self._display, _x11.XDefaultRootWindow(self._display),
                                          x, y, width, height, 0, 0, 0xFFFFFF)
        _x11.XMapWindow(self._display, window)
        _x11.XFlush(self._display)
        return window

    def size(self, window):
        """The width and height of a window."""
        root, x, y, w, h, border, depth = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int(), \
            ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        _x11.XGetGeometry(self._display, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                          ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
        return w.value, h.value

    def steps(self, pid, start, steps):
        """At each (seconds after the moment start (ns), what): STOP or CONT stops the process pid
        or lets it go on, anything else is a character pressed. The process goes on at the end
        in any case. Returns the moment of each, in ms after start."""
        moments = {}
        try:
            for at, what in sorted(steps):
                time.sleep(max(0, at - (time.time_ns() - start) / 1e9))
                if what == "STOP":
                    os.kill(pid, signal.SIGSTOP)
                elif what == "CONT":
                    os.kill(pid, signal.SIGCONT)
                else:
                    self.press(ord(what))
                moments[what] = (time.time_ns() - start) / 1e6
        finally:
            os.kill(pid, signal.SIGCONT)
        return moments

    def type(self, keysyms, gap):
        """Sends the keys one after another, gap seconds apart, as a quick typist gives them;
        returns the moment (ns) the last one went out."""
        sent = 0
        for keysym in keysyms:
            sent = self.press(keysym)
            time.sleep(gap)
        return sent


class Growth:
    """Watches a file from now on, in a thread of this process (no interpreter of its own to
    start, which can take longer than what is measured), until it holds `size` bytes or
    `timeout` seconds have passed. Start it before the first key."""

    def __init__(self, path, size, timeout=10.0):
        self.moment = None
        self._thread = threading.Thread(target=self._watch, args=(path, size, timeout), daemon=True)
        self._thread.start()

    def _watch(self, path, size, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.stat(path).st_size >= size:
                self.moment = time.time_ns()
                return
            time.sleep(0.0002)

    def wait(self):
        """The moment (ns) the file first held the size, or None when it never did."""
        self._thread.join()
        return self.moment
