#!/usr/bin/env bash
# idle_programs.sh [built program folder]: every program of the suite on its first screen in a
# virtual X display with the real (x11) video driver, all at once, each in its own laid-out
# program folder. After a few seconds to settle, 15 s of idling: per program the CPU it used (% of
# one core, all threads), the frames it sent to the window and their mean size, and its wake-ups
# (voluntary context switches of all threads) per second. Then the key latency in a real window:
# keys sent through the X test extension to the new-contest program's first field, from the
# moment a key is sent to the moment the program reads it and to the next frame (which shows it).
# Frames and key reads come from the programs' QUAM_BENCH_TRACE lines on stderr.
# Settings by environment: QUAM_BENCH_DISPLAY (default :18), QUAM_BENCH_SECONDS (15),
# QUAM_BENCH_KEYS (40), QUAM_BENCH_SETTLE (5 s before measuring). The folder defaults to build/QUAM, built optimised when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
built=${1:-build/QUAM}
display=${QUAM_BENCH_DISPLAY:-:18}
seconds=${QUAM_BENCH_SECONDS:-15}
keys=${QUAM_BENCH_KEYS:-40}
settle=${QUAM_BENCH_SETTLE:-5}
source bench/x_display.sh
built=$(built_folder "$built" QUAMBEG)
need_tools Xvfb xdotool python3
out=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  stop_display
  rm -rf "$out"
}
trap cleanup EXIT

start_display

bash "$root/scripts/lay-out.sh" "$built" "$out/base" >/dev/null
run() {  # run NAME: starts the program in its own folder, tracing to $out/NAME.err
  local name=$1
  cp -a "$out/base" "$out/$name"
  (cd "$out/$name" && exec env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
     QUAM_BENCH_TRACE=1 "./$name" 2>"$out/$name.err" >/dev/null) &
  pids+=($!)
}

programs=()
for f in "$built"/*; do
  [ -f "$f" ] && [ -x "$f" ] && head -c 4 "$f" | grep -q ELF && programs+=("$(basename "$f")")
done

echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores; display $display"
for p in "${programs[@]}"; do run "$p"; done
sleep "$settle"
# Each program's figures are taken over its own interval: reading the counters of seventeen
# programs takes a while, and a shared interval would count another program's wake-ups.
declare -A c1 w1 t1
for i in "${!programs[@]}"; do
  c1[$i]=$(cpu_ns "${pids[$i]}")
  w1[$i]=$(switches "${pids[$i]}")
  t1[$i]=$(now_ns)
done
sleep "$seconds"
printf '%-10s %8s %9s %12s %10s  %s\n' program "CPU %" frames/s "mean frame" wakeups/s note
for i in "${!programs[@]}"; do
  p=${programs[$i]} pid=${pids[$i]}
  if [ ! -d /proc/"$pid" ]; then
    printf '%-10s ended before the measurement (%s)\n' "$p" "$(tail -n 1 "$out/$p.err" | cut -c1-60)"
    continue
  fi
  c2=$(cpu_ns "$pid") w2=$(switches "$pid") t2=$(now_ns)
  awk -v a="${c1[$i]}" -v b="$c2" -v wa="${w1[$i]}" -v wb="$w2" -v t1="${t1[$i]}" -v t2="$t2" \
      -v p="$p" '
    BEGIN { s = (t2 - t1) / 1e9 }
    $1 == "frame" && $2 >= t1 && $2 <= t2 { n++; area += $5 * $6 }
    END {
      printf "%-10s %8.3f %9.2f %12s %10.2f\n", p, (b - a) / (s * 1e9) * 100, n / s,
             n ? sprintf("%d px", area / n) : "-", (wb - wa) / s
    }' "$out/$p.err"
done
for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
pids=()

# Key latency: the new-contest program waits in its first field; keys go through the X test
# extension (bench/xtest_keys.py), a letter and a backspace in turn, each after an idle pause at
# a random phase.
name=QUAMSTRT
[ -x "$built/$name" ] || exit 0
run "$name"
sleep "$settle"
wid=$(DISPLAY=$display xdotool search --pid "${pids[0]}" 2>/dev/null | head -n 1 || true)
if [ -z "$wid" ]; then
  echo "key latency: no window of $name"
  exit 0
fi
DISPLAY=$display xdotool windowfocus --sync "$wid"
python3 - "$display" "$keys" >"$out/sent" <<'EOF2'
import random, sys, time
sys.path.insert(0, "bench")
import xtest_keys
name, count = sys.argv[1], int(sys.argv[2])
keys = xtest_keys.Keys(name)
for k in range(count):
    time.sleep(0.6 + random.random() * 0.4)  # idle long enough for the longest waits
    print(keys.press(ord("a") if k % 2 == 0 else xtest_keys.BACKSPACE), flush=True)
EOF2
sleep 1
# Each key sent: the first key read after it, and the first frame after that read.
awk '
  FNR == NR { sent[++ns] = $1; next }
  $1 == "key" { key[++nk] = $2 }
  $1 == "frame" { frame[++nf] = $2 }
  END {
    for (i = 1; i <= ns; i++) {
      r = 0; f = 0
      for (j = 1; j <= nk; j++) if (key[j] >= sent[i]) { r = key[j]; break }
      if (r) for (j = 1; j <= nf; j++) if (frame[j] >= r) { f = frame[j]; break }
      if (r) printf "read %.2f\n", (r - sent[i]) / 1e6
      if (f) printf "shown %.2f\n", (f - sent[i]) / 1e6
    }
  }' "$out/sent" "$out/$name.err" >"$out/latency"
for what in read shown; do
  awk -v w="$what" '$1 == w { print $2 }' "$out/latency" | sort -n >"$out/$what"
  n=$(wc -l <"$out/$what")
  [ "$n" -gt 0 ] || { echo "key latency: no key $what"; continue; }
  printf 'key sent -> %-5s over %d keys (ms): median %s, 90%% %s, max %s\n' "$what" "$n" \
    "$(sed -n "$(((n + 1) / 2))p" "$out/$what")" "$(sed -n "$(((n * 9 + 9) / 10))p" "$out/$what")" \
    "$(tail -n 1 "$out/$what")"
done
