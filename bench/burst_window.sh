#!/usr/bin/env bash
# burst_window.sh [built program folder]: QSOs typed in one burst into the QSO entry program in a
# real window of a virtual X display: call, Enter, province, Enter, time, Enter and the "j" of
# the confirmation, QSO after QSO, a few milliseconds a key, faster than the box opens. Per
# pace: the QSOs stored and whether the log's new bytes are exactly those of the same keys
# given one by one in scripted mode; the time from the last key to the last record. Then the
# first QSO again at the same pace: the duplicate question must drop the keys typed on into it
# before the operator can have seen it, its "j" included (nothing stored), and wait for an
# answer given once it has shown. Last, an operator who knows the station was worked: the
# first QSO's call again, and the duplicate question answered a moment after the Enter, as a
# person does: "j" must store it once more, "n" must leave the next call typed whole.
# Settings by environment: QUAM_BENCH_DISPLAY (default :22), QUAM_BENCH_QSOS (24),
# QUAM_BENCH_GAPS ("1 2 6", milliseconds a key), QUAM_BENCH_LOG (1000 QSOs in the log),
# QUAM_BENCH_ANSWERS ("0.2 0.25 0.35", seconds from the Enter to the answer). The folder
# defaults to build/QUAM, built optimised when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
built=${1:-build/QUAM}
display=${QUAM_BENCH_DISPLAY:-:22}
qsos=${QUAM_BENCH_QSOS:-24}
gaps=${QUAM_BENCH_GAPS:-1 2 6}
logsize=${QUAM_BENCH_LOG:-1000}
answers=${QUAM_BENCH_ANSWERS:-0.2 0.25 0.35}
source bench/x_display.sh
source bench/entry_contest.sh
built=$(built_folder "$built" Quaminpt)
need_tools Xvfb xdotool python3
start_window_bench "$built"
log=Dataquam/QUAM2601.QLG

# The QSOs, one a line: call, province, time.
python3 - "$qsos" >"$out/qsos" <<'EOF'
import sys
provinces = ["NH", "ZH", "GR", "FR", "DR", "OV", "GD", "UT", "FL", "NB", "LB", "ZL"]
for i in range(int(sys.argv[1])):
    call = "PA%dB%s%s" % (i % 10, chr(65 + i // 26 % 26), chr(65 + i % 26))
    print(call.lower(), provinces[i % len(provinces)].lower(), "%04d" % (1201 + i % 58))
EOF
# The same keys given one by one, in scripted mode: the log they leave is the reference.
awk '{ print "text " $1; print "key ENTER"; print "text " $2; print "key ENTER"; print "text " $3
       print "key ENTER"; print "text j" } END { print "key CTRL+F12" }' "$out/qsos" >"$out/script"
contest "$out/reference" "$logsize"
(cd "$out/reference" && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUAM_CLOCK=2026-02-14T12:30:00 \
   QUAM_SCRIPT="$out/script" QUAM_RECORD="$out/record" ./Quaminpt >/dev/null 2>&1) || true
base=$((logsize * 41))
tail -c +$((base + 1)) "$out/reference/$log" >"$out/expected"
[ "$(stat -c %s "$out/expected")" -eq $((qsos * 41)) ] || { echo "the scripted reference stored too few QSOs"; exit 1; }

# type GAP KEYS...: the keys through the X test extension, GAP ms apart (bench/xtest_keys.py).
type_keys() {
  python3 - "$display" "$@" <<'EOF2'
import sys
sys.path.insert(0, "bench")
import xtest_keys
name, gap, words = sys.argv[1], float(sys.argv[2]) / 1000, sys.argv[3:]
named = {"ENTER": xtest_keys.RETURN, "ESC": xtest_keys.ESCAPE}
keysyms = []
for w in words:
    keysyms += [named[w]] if w in named else [ord(c) for c in w]
print(xtest_keys.Keys(name).type(keysyms, gap))
EOF2
}
# answer DELAY KEY CALL REST...: CALL and Enter at 40 ms a key, KEY DELAY seconds after the
# Enter went out, then REST at 60 ms a key; prints the time from the Enter to KEY as sent (ms).
answer() {
  python3 - "$display" "$@" <<'EOF2'
import sys, time
sys.path.insert(0, "bench")
import xtest_keys
name, delay, key, call, rest = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5:]
keys = xtest_keys.Keys(name)
def keysyms(words):
    return [k for w in words for k in ([xtest_keys.RETURN] if w == "ENTER" else [ord(c) for c in w])]
enter = keys.type(keysyms([call, "ENTER"]), 0.04)
time.sleep(max(0, delay - (time.time_ns() - enter) / 1e9))
sent = keys.press(ord(key))
time.sleep(0.6)
keys.type(keysyms(rest), 0.06)
print("%.0f" % ((sent - enter) / 1e6))
EOF2
}
# start_entry: the program started on a new contest in $dir ($pid), its window ($wid, empty when
# none came) focused.
start_entry() {
  contest "$dir" "$logsize"
  (cd "$dir" && exec env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ./Quaminpt \
     >/dev/null 2>&1) &
  pid=$!
  sleep 3
  wid=$(DISPLAY=$display xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)
  [ -z "$wid" ] || DISPLAY=$display xdotool windowfocus --sync "$wid"
}
# grown SIZE: waits up to 10 s until the log holds SIZE bytes; prints the moment (ns) it did.
grown() {
  python3 - "$dir/$log" "$1" <<'EOF2'
import os, sys, time
path, size = sys.argv[1], int(sys.argv[2])
deadline = time.time() + 10
while os.stat(path).st_size < size and time.time() < deadline:
    time.sleep(0.0002)
print(time.time_ns())
EOF2
}

echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores; display $display; log of $logsize QSOs"
printf '%6s %6s %7s %10s %22s %28s\n' "ms/key" QSOs stored "as typed" "last key -> record (ms)" "typed on into duplicate box"
for gap in $gaps; do
  dir="$out/g$gap"
  start_entry
  [ -n "$wid" ] || { echo "$gap: no window"; kill "$pid"; pid=""; continue; }
  last=$(type_keys "$gap" $(awk '{ print $1, "ENTER", $2, "ENTER", $3, "ENTER", "j" }' "$out/qsos"))
  stored_at=$(grown $((base + qsos * 41)))
  sleep 0.5
  size=$(stat -c %s "$dir/$log")
  tail -c +$((base + 1)) "$dir/$log" >"$out/got$gap"
  same=no
  cmp -s "$out/got$gap" "$out/expected" && same=yes
  # The first QSO again: the keys after its call reach the duplicate question before anyone
  # can have seen it, which drops them (a "j" it took would let the QSO be stored twice, and
  # the exchange typed on would run into the fields behind it).
  type_keys "$gap" $(head -n 1 "$out/qsos" | awk '{ print $1, "ENTER j", $2, "ENTER", $3, "ENTER j" }') >/dev/null
  sleep 1
  dupe="dropped"
  [ "$(stat -c %s "$dir/$log")" -eq "$size" ] || dupe="taken (stored)"
  type_keys 50 ESC >/dev/null
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  printf '%6s %6s %7s %10s %22s %28s\n' "$gap" "$qsos" $(((size - base) / 41)) "$same" \
    "$(awk -v a="$last" -v b="$stored_at" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')" "$dupe"
done

# The duplicate question answered by a person: after the first QSO, its call again with "j"
# (stored once more, as typed) and again with "n" and a new call typed on (stored whole).
read -r call province qtime < <(head -n 1 "$out/qsos")
echo
printf '%14s %10s %24s %10s %24s\n' "answer after" "j (ms)" "j: stored once more" "n (ms)" "n: next call stored as"
for delay in $answers; do
  dir="$out/a$delay"
  start_entry
  [ -n "$wid" ] || { echo "$delay: no window"; kill "$pid"; pid=""; continue; }
  type_keys 40 "$call" ENTER "$province" ENTER "$qtime" ENTER j >/dev/null
  grown $((base + 41)) >/dev/null
  sleep 0.5
  first=$(tail -c 41 "$dir/$log" | head -c 25)
  yes_ms=$(answer "$delay" j "$call" "$province" ENTER "$qtime" ENTER j)
  grown $((base + 82)) >/dev/null
  sleep 0.5
  yes="no"
  [ "$(stat -c %s "$dir/$log")" -eq $((base + 82)) ] && [ "$(tail -c 41 "$dir/$log" | head -c 25)" = "$first" ] && yes="yes"
  no_ms=$(answer "$delay" n "$call" dl5xyz ENTER 12 ENTER "$qtime" ENTER j)
  grown $((base + 123)) >/dev/null
  sleep 0.5
  next="(nothing)"
  [ "$(stat -c %s "$dir/$log")" -gt $((base + 82)) ] && next="$(tail -c +$((base + 83)) "$dir/$log" | head -c 13 | tr -d ' ')"
  [ "$(stat -c %s "$dir/$log")" -gt $((base + 123)) ] && next="$next (and more)"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  printf '%14s %10s %24s %10s %24s\n' "$delay s" "$yes_ms" "$yes" "$no_ms" "$next"
done
