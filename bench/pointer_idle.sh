#!/usr/bin/env bash
# pointer_idle.sh [built program folder]: the QSO entry program waiting on its entry screen in a
# real window of a virtual X display while the pointer moves, through the X test extension from
# a process already running: over a window of another client beside it, and over its own. Per
# place and rate: the program's CPU seconds (all threads) in QUAM_BENCH_SECONDS and its wake-ups
# (voluntary context switches) a second while the pointer moves. Every pointer motion reaches the program as
# window-system events (the XInput2 raw motion even over the other window), which it reads for
# nothing but key stamps. Last, the program held up (stopped) while the pointer moves over its
# window many times, then a QSO typed before it runs again: it must be stored.
# Settings by environment: QUAM_BENCH_DISPLAY (default :24), QUAM_BENCH_SECONDS (10),
# QUAM_BENCH_RATES ("0 125 1000" motions a second), QUAM_BENCH_HELD_MOTIONS ("30000 70000"). The
# folder defaults to build/QUAM, built optimised when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
built=${1:-build/QUAM}
display=${QUAM_BENCH_DISPLAY:-:24}
seconds=${QUAM_BENCH_SECONDS:-10}
rates=${QUAM_BENCH_RATES:-0 125 1000}
held_motions=${QUAM_BENCH_HELD_MOTIONS:-30000 70000}
source bench/x_display.sh
source bench/entry_contest.sh
built=$(built_folder "$built" Quaminpt)
need_tools Xvfb xdotool python3
start_window_bench "$built"
dir=$out/p
contest "$dir" 1000
(cd "$dir" && exec env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ./Quaminpt >/dev/null 2>&1) &
pid=$!
sleep 3
wid=$(DISPLAY=$display xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)
[ -n "$wid" ] || { echo "no window"; exit 1; }
eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$wid")"
sleep 2

# move OVER RATE: the pointer moved RATE times a second for $seconds over a window of another
# client beside the program's ("other") or over the program's own ("own"); prints nothing.
move() {
  python3 - "$display" "$seconds" "$@" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'EOF2'
import sys, time
sys.path.insert(0, "bench")
import xtest_keys
name, seconds, over, rate = sys.argv[1], float(sys.argv[2]), sys.argv[3], int(sys.argv[4])
x, y, width, height = (int(v) for v in sys.argv[5:9])
keys = xtest_keys.Keys(name)
if over == "other":
    x, y = x + width + 20, y
    keys.open_window(x, y, width, height)
keys.move(x + 10, y + 10)
time.sleep(0.5)  # the window up and the pointer there before the measure begins
start = time.time()
if rate == 0:
    time.sleep(seconds)
    sys.exit()
i = 0
while time.time() - start < seconds:
    i += 1
    keys.move(x + 10 + i % (width - 20), y + 10 + (i // 7) % (height - 20))
    time.sleep(max(0, start + i / rate - time.time()))
EOF2
}

echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores; display $display; $seconds s a rate"
printf '%14s %10s %14s %14s\n' "pointer over" "motions/s" "CPU s in $seconds s" "wake-ups/s"
for over in other own; do
  for rate in $rates; do
    [ "$over" = own ] && [ "$rate" -eq 0 ] && continue
    move "$over" "$rate" &
    mover=$!
    sleep 0.5
    c1=$(cpu_ns "$pid") w1=$(switches "$pid") t1=$(now_ns)
    wait "$mover"
    c2=$(cpu_ns "$pid") w2=$(switches "$pid") t2=$(now_ns)
    awk -v o="$over" -v r="$rate" -v a="$c1" -v b="$c2" -v wa="$w1" -v wb="$w2" -v t1="$t1" -v t2="$t2" \
      -v n="$seconds" 'BEGIN { s = (t2 - t1) / 1e9; printf "%14s %10s %14.3f %14.1f\n", o, r, (b - a) / 1e9 * n / s, (wb - wa) / s }'
  done
done

# held MOTIONS CALL: the program stopped, the pointer moved MOTIONS times over its window, CALL's
# QSO typed at 40 ms a key, the program let go on.
held() {
  python3 - "$display" "$pid" "$@" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'EOF2'
import os, signal, sys
sys.path.insert(0, "bench")
import xtest_keys
name, pid, motions, call = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
x, y, width, height = (int(v) for v in sys.argv[5:9])
keys = xtest_keys.Keys(name)
os.kill(pid, signal.SIGSTOP)
try:
    for i in range(motions):
        keys.move(x + 10 + i % (width - 20), y + 10 + (i // 97) % (height - 20))
    keys.type(xtest_keys.keysyms([call, "ENTER", "nh", "ENTER", "1201", "ENTER", "j"]), 0.04)
finally:
    os.kill(pid, signal.SIGCONT)
EOF2
}

echo
printf '%14s %24s\n' "held, motions" "QSO typed meanwhile"
DISPLAY=$display xdotool windowfocus --sync "$wid"
log=$dir/Dataquam/QUAM2601.QLG
calls=(pa1aaa pa1aab pa1aac pa1aad)
for motions in $held_motions; do
  size=$(stat -c %s "$log")
  call=${calls[0]}
  calls=("${calls[@]:1}")
  held "$motions" "$call"
  for ((i = 0; i < 100 && $(stat -c %s "$log") == size; i++)); do sleep 0.1; done
  stored="lost"
  [ "$(stat -c %s "$log")" -eq $((size + 41)) ] && stored="stored as $(tail -c 41 "$log" | head -c 13 | tr -d ' ')"
  printf '%14s %24s\n' "$motions" "$stored"
done
