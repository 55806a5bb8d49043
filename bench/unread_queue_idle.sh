#!/usr/bin/env bash
# unread_queue_idle.sh [built program folder]: waits that read only the keys, in a real window of
# a virtual X display, before and after the pointer moved over the window (its events wait in
# the mouse queue, unread). Per program: CPU (% of one core, all threads) and wake-ups (voluntary
# context switches of all threads) per second over a few seconds, still and after the move.
#   QUAMSTRT  the new-contest program's "Geen file [Werkfile.ini]" screen (WaitKeyUpper)
#   QUAMWIJZ  the base-data program's start-up error screen (a bare key loop)
# Both come up so in a program folder without Inifiles/Werkfile.ini.
# Settings by environment: QUAM_BENCH_DISPLAY (default :23), QUAM_BENCH_SECONDS (5),
# QUAM_BENCH_SETTLE (3 s before measuring). The folder defaults to build/QUAM, built optimised
# when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
built=${1:-build/QUAM}
display=${QUAM_BENCH_DISPLAY:-:23}
seconds=${QUAM_BENCH_SECONDS:-5}
settle=${QUAM_BENCH_SETTLE:-3}
source bench/x_display.sh
built=$(built_folder "$built" QUAMSTRT)
need_tools Xvfb xdotool
start_window_bench "$built"
rm -f "$out/base/Inifiles/Werkfile.ini"

# rates PID: "CPU % wake-ups/s" over $seconds.
rates() {
  local c1 w1 t1 c2 w2 t2
  c1=$(cpu_ns "$1") w1=$(switches "$1") t1=$(now_ns)
  sleep "$seconds"
  c2=$(cpu_ns "$1") w2=$(switches "$1") t2=$(now_ns)
  awk -v a="$c1" -v b="$c2" -v wa="$w1" -v wb="$w2" -v t1="$t1" -v t2="$t2" \
    'BEGIN { s = (t2 - t1) / 1e9; printf "%8.2f %10.1f", (b - a) / (s * 1e9) * 100, (wb - wa) / s }'
}

echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores; display $display; $seconds s each"
printf '%-9s %19s %19s\n' "" "still" "pointer moved"
printf '%-9s %8s %10s %8s %10s\n' program "CPU %" wakeups/s "CPU %" wakeups/s
for name in QUAMSTRT QUAMWIJZ; do
  cp -a "$out/base" "$out/$name"
  (cd "$out/$name" && exec env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
     "./$name" >/dev/null 2>&1) &
  pid=$!
  sleep "$settle"
  wid=$(DISPLAY=$display xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)
  if [ -z "$wid" ]; then
    echo "$name: no window"
    kill "$pid" 2>/dev/null || true
    pid=""
    continue
  fi
  DISPLAY=$display xdotool windowfocus --sync "$wid" 2>/dev/null || true
  still=$(rates "$pid")
  # A few moves inside the window: mouse events nobody reads.
  for step in 1 2 3 4 5; do
    DISPLAY=$display xdotool mousemove --window "$wid" $((100 + step * 20)) $((100 + step * 10))
  done
  sleep 0.5
  moved=$(rates "$pid")
  printf '%-9s %s %s\n' "$name" "$still" "$moved"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
done
