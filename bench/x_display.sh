# Sourced by the benchmarks that need a real window: the program folder and tools they need, a
# virtual X display on $display, started only when none answers there, and stopped again by
# stop_display, and the counters of a running program.

# built_folder FOLDER PROGRAM: FOLDER, or build/QUAM built optimised when FOLDER lacks PROGRAM.
built_folder() {
  if [ -x "$1/$2" ]; then
    echo "$1"
    return
  fi
  bash scripts/build.sh build -DQUAM_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >&2
  echo build/QUAM
}
# need_tools TOOL...: installs the package of each tool the machine lacks (Xvfb, xdotool, python3).
need_tools() {
  local missing=() tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null && continue
    case $tool in
      Xvfb) missing+=(xvfb) ;;
      *) missing+=("$tool") ;;
    esac
  done
  [ ${#missing[@]} -eq 0 ] && return
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
    { echo "$(basename "$0") needs ${missing[*]}" >&2; exit 1; }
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
# start_load N CPUS [NICE]: N busy loops at raised priority (nice NICE, -5 when not given) on
# CPUS (a list as taskset takes it), which a program under test is put on with "taskset -c CPUS";
# stop_load ends them.
loads=()
start_load() {
  local i
  for ((i = 0; i < $1; i++)); do
    taskset -c "$2" nice -n "${3:--5}" bash -c 'while :; do :; done' &
    loads+=($!)
  done
}
stop_load() {
  local l
  for l in "${loads[@]}"; do kill "$l" 2>/dev/null || true; done
  loads=()
}
# One program's bench: a scratch folder $out holding the laid-out program folder $out/base and the
# display started; on exit the program $pid (when set) is stopped, the display too, and $out goes.
start_window_bench() {
  out=$(mktemp -d)
  pid=""
  trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; stop_load; stop_display; rm -rf "$out"' EXIT
  start_display
  bash scripts/lay-out.sh "$1" "$out/base" >/dev/null
}
# CPU nanoseconds and voluntary context switches of all threads of a process; now in ns.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'
}
now_ns() { local t=$EPOCHREALTIME; echo "${t/./}000"; }
