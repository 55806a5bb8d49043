# Sourced by the benchmarks that need a real window: the program folder and tools they need, and
# a virtual X display on $display, started only when none answers there, and stopped again by
# stop_display.

# built_folder FOLDER PROGRAM: FOLDER, or build/QUAM built optimised when FOLDER lacks PROGRAM.
built_folder() {
  if [ -x "$1/$2" ]; then
    echo "$1"
    return
  fi
  bash scripts/build.sh build -DQUAM_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >&2
  echo build/QUAM
}
need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$(basename "$0") needs $tool" >&2; exit 1; }
  done
}
xpid=""
start_display() {
  if ! DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xpid=$!
    sleep 1
  fi
}
stop_display() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true; }
