#!/usr/bin/env bash
# store_window.sh [built program folder]: the QSO entry program in a real window of a virtual X
# display, on a log of 0, 10,000 and 50,000 QSOs. Each QSO is typed as an operator would (call,
# Enter, province, Enter, time, Enter, sent with xdotool 10 ms a key); once the confirmation box
# is up, "j" is sent and the time is taken from that moment
#   - to the record on disk (the log has grown by one record), and
#   - to the next entry screen ready: the program waits for the next key with the screen shown
#     (its first wait for input after reading the key, or the frame that follows when the frame
#     rate still held one back).
# Key reads, waits and frames come from the program's QUAM_BENCH_TRACE lines on stderr.
# Settings by environment: QUAM_BENCH_DISPLAY (default :21), QUAM_BENCH_QSOS (10 a size),
# QUAM_BENCH_SIZES ("0 10000 50000"), QUAM_BENCH_KEEP (a folder that gets the traces). The
# folder defaults to build/QUAM, built optimised when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
built=${1:-build/QUAM}
display=${QUAM_BENCH_DISPLAY:-:21}
qsos=${QUAM_BENCH_QSOS:-10}
sizes=${QUAM_BENCH_SIZES:-0 10000 50000}
source bench/x_display.sh
source bench/entry_contest.sh
built=$(built_folder "$built" Quaminpt)
need_tools Xvfb xdotool python3
start_window_bench "$built"

# Sends "j" through the X test extension (bench/xtest_keys.py), then waits until the log has
# grown past $2 bytes; prints the moment (ns) the key went out and the moment it saw the growth.
send_j_and_watch() {
  python3 - "$1" "$2" "$display" <<'EOF2'
import os, sys, time
sys.path.insert(0, "bench")
import xtest_keys
path, size, name = sys.argv[1], int(sys.argv[2]), sys.argv[3]
sent = xtest_keys.Keys(name).press(ord("j"))
deadline = time.time() + 10
while os.stat(path).st_size <= size and time.time() < deadline:
    time.sleep(0.0002)
print(sent, time.time_ns())
EOF2
}
summary() { sort -n | awk '{ v[NR] = $1 } END { printf "%s / %s", v[int((NR + 1) / 2)], v[NR] }'; }

echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores; display $display"
printf '%8s %20s %20s %20s\n' QSOs "j -> read (ms)" "j -> record (ms)" "j -> entry ready"
for size in $sizes; do
  dir="$out/c$size"
  contest "$dir" "$size"
  (cd "$dir" && exec env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
     QUAM_BENCH_TRACE=1 ./Quaminpt 2>"$out/trace$size" >/dev/null) &
  pid=$!
  sleep 3
  wid=$(DISPLAY=$display xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] || { echo "$size: no window"; kill "$pid"; pid=""; continue; }
  DISPLAY=$display xdotool windowfocus --sync "$wid"
  : >"$out/times$size"
  for i in $(seq "$qsos"); do
    call="PA$((i % 10))X$(printf '%c' $((65 + i % 26)))$(printf '%c' $((65 + i / 26 % 26)))"
    DISPLAY=$display xdotool key --delay 10 $(echo "$call" | sed 's/./& /g') Return N H Return \
      1 3 $((i % 6)) $((i % 10)) Return
    sleep 0.6
    log="$dir/Dataquam/QUAM2601.QLG"
    before=$(stat -c %s "$log")
    send_j_and_watch "$log" "$before" >>"$out/times$size"
    sleep 0.8
  done
  [ -n "${QUAM_BENCH_KEEP:-}" ] && cp "$out/trace$size" "$out/times$size" "$QUAM_BENCH_KEEP"/ || true
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  # The entry screen is ready when the program waits for a key again with it shown.
  awk '
    FNR == NR { sent[++n] = $1; stored[n] = $2; next }
    $1 == "frame" { frame[++nf] = $2 }
    $1 == "key" { key[++nk] = $2 }
    $1 == "idle" { idle[++ni] = $2; held[ni] = $3 }
    END {
      for (i = 1; i <= n; i++) {
        read = 0
        for (j = 1; j <= nk; j++) if (key[j] >= sent[i]) { read = key[j]; break }
        ready = 0; h = 0
        for (j = 1; j <= ni; j++) if (read && idle[j] >= read) { ready = idle[j]; h = held[j]; break }
        if (h) for (j = 1; j <= nf; j++) if (frame[j] >= ready) { ready = frame[j]; break }
        printf "%.2f %.2f %.2f\n", (stored[i] - sent[i]) / 1e6, ready ? (ready - sent[i]) / 1e6 : -1,
               read ? (read - sent[i]) / 1e6 : -1
      }
    }' "$out/times$size" "$out/trace$size" >"$out/lat$size"
  printf '%8s %20s %20s %20s\n' "$size" "$(cut -d" " -f3 "$out/lat$size" | summary)" \
    "$(cut -d" " -f1 "$out/lat$size" | summary)" "$(cut -d" " -f2 "$out/lat$size" | summary)"
done
