# Sourced by the benchmarks that need a real window: a virtual X display on $display, started
# only when none answers there, and stopped again by stop_display.
xpid=""
start_display() {
  if ! DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xpid=$!
    sleep 1
  fi
}
stop_display() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true; }
