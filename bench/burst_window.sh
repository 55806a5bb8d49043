#!/usr/bin/env bash
# burst_window.sh [built program folder]: QSOs typed in one burst into the QSO entry program in a
# real window of a virtual X display: call, Enter, province, Enter, time, Enter and the "j" of
# the confirmation, QSO after QSO, a few milliseconds a key, faster than the box opens. Per
# pace: the QSOs stored and whether the log's new bytes are exactly those of the same keys
# given one by one in scripted mode; the time from the last key to the last record, and the keys
# a second from the first key to the last record. Then the
# first QSO again at the same pace: the duplicate question must drop the keys typed on into it
# before the operator can have seen it, its "j" included (nothing stored), and wait for an
# answer given once it has shown. Then an operator who knows the station was worked: the
# first QSO's call again, and the duplicate question answered a moment after the Enter, as a
# person does: "j" must store it once more, "n" must leave the next call typed whole. Last, the
# program held up (stopped) while the operator types on after that call's Enter: "u t x" at 60 ms
# a key, the program stopped from +0.09 s until a moment after the "x" (SIGSTOP, SIGCONT); the
# program meets them at once and none may answer the question: the "j" given a moment later must
# store the QSO once more, and the next call typed must be stored whole. Last, the program held up
# right after the duplicate question reached the screen: the first QSO's call again, and once the
# box shows in the window (a pixel of it, polled), the program stopped from +5 ms to +420 ms while
# two busy loops at nice -10 share its two cores; "n" pressed a moment after the box, which must
# answer it however late the program meets it: the next call, typed 0.6 s after the hold, must
# be stored whole.
# Settings by environment: QUAM_BENCH_DISPLAY (default :22), QUAM_BENCH_QSOS (24),
# QUAM_BENCH_GAPS ("1 2 6", milliseconds a key), QUAM_BENCH_LOG (1000 QSOs in the log),
# QUAM_BENCH_ANSWERS ("0.2 0.25 0.35", seconds from the Enter to the answer; one given twice is
# run twice), QUAM_BENCH_HOLDS ("0.36 0.24", seconds from the Enter to the end of the hold-up),
# QUAM_BENCH_HOLD_RUNS (3 of each), QUAM_BENCH_LOAD (0: that many busy loops at raised priority
# share the program's CPU once its window is there), QUAM_BENCH_BOX_ANSWERS ("0.2 0.25 0.31 0.35",
# seconds from the box to the "n"), QUAM_BENCH_BOX_RUNS (5 of each), QUAM_BENCH_BOX_LOAD (2 busy
# loops), QUAM_BENCH_PARTS ("burst answers holds box": which of the four to run). The folder
# defaults to build/QUAM, built optimised when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
built=${1:-build/QUAM}
display=${QUAM_BENCH_DISPLAY:-:22}
qsos=${QUAM_BENCH_QSOS:-24}
gaps=${QUAM_BENCH_GAPS:-1 2 6}
logsize=${QUAM_BENCH_LOG:-1000}
answers=${QUAM_BENCH_ANSWERS:-0.2 0.25 0.35}
holds=${QUAM_BENCH_HOLDS:-0.36 0.24}
hold_runs=${QUAM_BENCH_HOLD_RUNS:-3}
load=${QUAM_BENCH_LOAD:-0}
box_answers=${QUAM_BENCH_BOX_ANSWERS:-0.2 0.25 0.31 0.35}
box_runs=${QUAM_BENCH_BOX_RUNS:-5}
box_load=${QUAM_BENCH_BOX_LOAD:-2}
parts=" ${QUAM_BENCH_PARTS:-burst answers holds box} "
part() { [[ $parts == *" $1 "* ]]; }
# The program's cores, and the busy loops' priority, under load.
load_cpus=0
load_nice=-5
pin=()
[ "$load" -eq 0 ] || pin=(taskset -c "$load_cpus")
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

# type_keys GAP KEYS...: the keys through the X test extension, GAP ms apart (bench/xtest_keys.py).
type_keys() { type_watch 0 "$@"; }
# type_watch SIZE GAP KEYS...: the same, the log watched from before the first key on, in the
# typing's own interpreter; prints the moments (ns) the first and the last key went out and, with
# a SIZE, the moment the log first held SIZE bytes (0: not within 10 s).
type_watch() {
  python3 - "$display" "$dir/$log" "$@" <<'EOF2'
import sys, time
sys.path.insert(0, "bench")
import xtest_keys
name, path, size, gap, words = sys.argv[1], sys.argv[2], int(sys.argv[3]), float(sys.argv[4]) / 1000, sys.argv[5:]
keys = xtest_keys.Keys(name)
growth = xtest_keys.Growth(path, size) if size else None
first = time.time_ns()
last = keys.type(xtest_keys.keysyms(words), gap)
print(first, last, (growth.wait() or 0) if growth else "")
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
enter = keys.type(xtest_keys.keysyms([call, "ENTER"]), 0.04)
time.sleep(max(0, delay - (time.time_ns() - enter) / 1e9))
sent = keys.press(ord(key))
time.sleep(0.6)
keys.type(xtest_keys.keysyms(rest), 0.06)
print("%.0f" % ((sent - enter) / 1e6))
EOF2
}
# start_entry: the program started on a new contest in $dir ($pid), its window ($wid, empty when
# none came) focused.
start_entry() {
  contest "$dir" "$logsize"
  (cd "$dir" && exec "${pin[@]}" env DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
     ./Quaminpt >/dev/null 2>&1) &
  pid=$!
  sleep 3
  wid=$(DISPLAY=$display xdotool search --pid "$pid" 2>/dev/null | head -n 1 || true)
  [ -z "$wid" ] || DISPLAY=$display xdotool windowfocus --sync "$wid"
  [ "$load" -eq 0 ] || start_load "$load" "$load_cpus" "$load_nice"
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

# stop_entry: ends the program.
stop_entry() {
  stop_load
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}
# first_qso: the program started on a new contest in $dir and the first QSO stored through its
# window ($first: its call, band and time as stored); fails when no window came.
first_qso() {
  start_entry
  [ -n "$wid" ] || { stop_entry; return 1; }
  type_keys 40 "$call" ENTER "$province" ENTER "$qtime" ENTER j >/dev/null
  grown $((base + 41)) >/dev/null
  sleep 0.5
  first=$(tail -c 41 "$dir/$log" | head -c 25)
}
# stored_call N: the call of the Nth QSO stored after the log's own ("(nothing)" when there is
# none), with "(and more)" when more came after it.
stored_call() {
  local size
  size=$(stat -c %s "$dir/$log")
  if [ "$size" -lt $((base + $1 * 41)) ]; then echo "(nothing)"; return; fi
  echo "$(tail -c +$((base + ($1 - 1) * 41 + 1)) "$dir/$log" | head -c 13 | tr -d ' ')$(
    [ "$size" -gt $((base + $1 * 41)) ] && echo " (and more)")"
}

echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores; display $display; log of $logsize QSOs" \
  "$([ "$load" -eq 0 ] || echo "; the program on CPU 0 with $load busy loops at nice -5")"
part burst && printf '%6s %6s %7s %10s %22s %8s %28s\n' "ms/key" QSOs stored "as typed" "last key -> record (ms)" \
  "keys/s" "typed on into duplicate box"
keys_typed=$(awk '{ n += length($1) + length($2) + length($3) + 4 } END { print n }' "$out/qsos")
for gap in $gaps; do
  part burst || break
  dir="$out/g$gap"
  start_entry
  [ -n "$wid" ] || { echo "$gap: no window"; stop_entry; continue; }
  read -r first_key last stored_at < <(type_watch $((base + qsos * 41)) "$gap" \
    $(awk '{ print $1, "ENTER", $2, "ENTER", $3, "ENTER", "j" }' "$out/qsos"))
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
  stop_entry
  printf '%6s %6s %7s %10s %22s %8s %28s\n' "$gap" "$qsos" $(((size - base) / 41)) "$same" \
    "$(awk -v a="$last" -v b="$stored_at" 'BEGIN { if (b == 0) print "-"; else printf "%.1f", (b - a) / 1e6 }')" \
    "$(awk -v a="$first_key" -v b="$stored_at" -v n="$keys_typed" 'BEGIN { if (b == 0) print "-"; else printf "%.0f", n / ((b - a) / 1e9) }')" \
    "$dupe"
done

# The duplicate question answered by a person: after the first QSO, its call again with "j"
# (stored once more, as typed) and again with "n" and a new call typed on (stored whole).
read -r call province qtime < <(head -n 1 "$out/qsos")
part answers && echo && printf '%14s %10s %24s %10s %24s\n' "answer after" "j (ms)" "j: stored once more" "n (ms)" \
  "n: next call stored as"
for delay in $answers; do
  part answers || break
  dir=$(mktemp -u "$out/a$delay-XXXX")
  first_qso || { echo "$delay: no window"; continue; }
  yes_ms=$(answer "$delay" j "$call" "$province" ENTER "$qtime" ENTER j)
  grown $((base + 82)) >/dev/null
  sleep 0.5
  yes="no"
  [ "$(stat -c %s "$dir/$log")" -eq $((base + 82)) ] && [ "$(tail -c 41 "$dir/$log" | head -c 25)" = "$first" ] && yes="yes"
  no_ms=$(answer "$delay" n "$call" dl5xyz ENTER 12 ENTER "$qtime" ENTER j)
  grown $((base + 123)) >/dev/null
  sleep 0.5
  next=$(stored_call 3)
  stop_entry
  printf '%14s %10s %24s %10s %24s\n' "$delay s" "$yes_ms" "$yes" "$no_ms" "$next"
done

# hold_up UNTIL CALL PROVINCE TIME: CALL and Enter at 40 ms a key, then "u t x" at 60 ms a key
# from +0.06 s while the program is stopped from +0.09 s to UNTIL; "j" 0.6 s later, the rest of
# the QSO and the next call at 60 ms a key. Prints when the program was stopped and ran again,
# in ms after the Enter.
hold_up() {
  python3 - "$display" "$pid" "$@" <<'EOF2'
import sys, time
sys.path.insert(0, "bench")
import xtest_keys
name, pid, until, call, province, qtime = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), *sys.argv[4:]
keys = xtest_keys.Keys(name)
keysyms = xtest_keys.keysyms
enter = keys.type(keysyms([call, "ENTER"]), 0.04)
moments = keys.steps(pid, enter, [(0.06, "u"), (0.09, "STOP"), (0.12, "t"), (0.18, "x"), (until, "CONT")])
time.sleep(0.6)
keys.press(ord("j"))
time.sleep(0.6)
keys.type(keysyms([province, "ENTER", qtime, "ENTER", "j"]), 0.06)
time.sleep(1)
keys.type(keysyms(["dl5xyz", "ENTER", "12", "ENTER", qtime, "ENTER", "j"]), 0.06)
print("%.0f-%.0f" % (moments["STOP"], moments["CONT"]))
EOF2
}

part holds && echo && printf '%18s %6s %22s %24s\n' "held (ms)" runs "stored once more" "next call stored as"
for until in $holds; do
  part holds || break
  for ((run = 1; run <= hold_runs; run++)); do
    dir=$(mktemp -u "$out/h$until-XXXX")
    first_qso || { echo "$until: no window"; continue; }
    held=$(hold_up "$until" "$call" "$province" "$qtime")
    grown $((base + 123)) >/dev/null
    sleep 0.5
    again="no ($(stored_call 2))"
    [ "$(tail -c +$((base + 42)) "$dir/$log" | head -c 25)" = "$first" ] && again="yes"
    next=$(stored_call 3)
    stop_entry
    printf '%18s %6s %22s %24s\n' "$held" "$run/$hold_runs" "$again" "$next"
  done
done

# box_hold ANSWER CALL REST...: CALL and Enter at 40 ms a key; once the duplicate box shows in the
# window (a spot inside it polled from before the Enter on), the program stopped from +5 ms to
# +420 ms and "n" pressed ANSWER seconds after the box; 0.6 s after the hold REST at 60 ms a key.
# It runs on the cores beside the load ($beside).
# Prints when the box showed after the Enter, when the program was stopped and ran again and
# when "n" went out, in ms after the box ("-" when no box showed within 5 s).
box_hold() {
  "${beside[@]}" python3 - "$display" "$pid" "$wid" "$@" <<'EOF2'
import sys, time
sys.path.insert(0, "bench")
import xtest_keys
name, pid, wid, answer, call, rest = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4]), sys.argv[5], sys.argv[6:]
keys = xtest_keys.Keys(name)
width, height = keys.size(wid)
# Inside the box (rows 15-19, columns 19-47 of the 80 by 25 cells), where it writes nothing.
x, y = int(width * 19.5 / 80), int(height * 15.8 / 25)
before = keys.pixel(wid, x, y)
enter = keys.type(xtest_keys.keysyms([call, "ENTER"]), 0.04)
box = None
while box is None and time.time_ns() - enter < 5e9:
    if keys.pixel(wid, x, y) != before:
        box = time.time_ns()
if box is None:
    print("- - -")
    sys.exit()
moments = keys.steps(pid, box, [(0.005, "STOP"), (answer, "n"), (0.42, "CONT")])
time.sleep(0.6)
keys.type(xtest_keys.keysyms(rest), 0.06)
print("%.0f %.0f-%.0f %.0f" % ((box - enter) / 1e6, moments["STOP"], moments["CONT"], moments["n"]))
EOF2
}

if part box; then
  echo
  echo "the program on CPUs 0 and 1 with $box_load busy loops there at nice -10; held from 5 to 420 ms after the box showed"
  printf '%10s %6s %15s %12s %8s %24s\n' "n after" run "box after (ms)" "held (ms)" "n (ms)" "next call stored as"
  load=$box_load load_cpus=0,1 load_nice=-10
  pin=()
  [ "$load" -eq 0 ] || pin=(taskset -c "$load_cpus")
  # The typing and polling run beside the load, not under it.
  beside=()
  [ "$(nproc)" -le 2 ] || beside=(taskset -c "2-$(($(nproc) - 1))")
  letters=({a..z})
  for delay in $box_answers; do
    dir=$(mktemp -u "$out/b$delay-XXXX")
    first_qso || { echo "$delay: no window"; continue; }
    taken=0
    for ((run = 1; run <= box_runs; run++)); do
      # Six characters, as the first call's, which the call field shows until it is typed over.
      next=dl5x${letters[run / 26 % 26]}${letters[run % 26]}
      size=$(stat -c %s "$dir/$log")
      read -r box_ms held n_ms < <(box_hold "$delay" "$call" "$next" ENTER 12 ENTER "$qtime" ENTER j)
      grown $((size + 41)) >/dev/null
      sleep 0.5
      got=$(stored_call $(((size - base) / 41 + 1)))
      [ "$got" = "${next^^}" ] && taken=$((taken + 1))
      printf '%10s %6s %15s %12s %8s %24s\n' "$delay s" "$run/$box_runs" "$box_ms" "$held" "$n_ms" "$got"
    done
    stop_entry
    echo "    n after $delay s: answer taken in $taken of $box_runs"
  done
fi
