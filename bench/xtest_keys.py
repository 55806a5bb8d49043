# Imported by the benchmarks that send keys to a real window: a key press and release through
# the X test extension from a process that is already running, so no tool's own start (about
# 10 ms for xdotool) lands in the figures. Needs the libraries xdotool itself uses.
import ctypes
import os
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

BACKSPACE = 0xFF08
RETURN = 0xFF0D
ESCAPE = 0xFF1B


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
