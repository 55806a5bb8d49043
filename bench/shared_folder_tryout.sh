#!/usr/bin/env bash
# shared_folder_tryout.sh [built program folder]: two workstations (two program folders, numbers
# 1 and 2, category E) on one shared data folder (mode 1777), each entry program in a real window
# on a virtual X display of its own. QSOs are typed into both at once at contest speed (call,
# Enter, exchange, Enter, Enter; "j" once the confirmation box is up, then on once the next entry
# screen waits), while another program deletes the lock file or puts a stranger's file in its
# place every few ms, and, when asked, a third workstation rewrites the log (the multiplier
# program) and a fourth writes a QSO in place (log processing, an edit that changes nothing)
# over and over. Afterwards the log is checked byte for byte: every QSO typed and confirmed is in
# it once, with the fields typed. Prints the figures; fails nothing.
# Settings by environment: QUAM_TRYOUT_QSOS (per workstation, 300), QUAM_TRYOUT_KEY_MS (3),
# QUAM_TRYOUT_MEDDLE_MS (20; 0: the lock file is left alone), QUAM_TRYOUT_USER2 (the user the
# second workstation runs as, e.g. nobody; default the caller), QUAM_TRYOUT_REWRITE=1,
# QUAM_TRYOUT_EDIT=1, QUAM_TRYOUT_DISPLAYS (":31 :32"), QUAM_TRYOUT_SHARED (a data folder to use,
# e.g. one on a network share; default a fresh one), QUAM_TRYOUT_KEEP (a folder that gets the
# log, the traces and the last screen of each run that ended otherwise). The folder defaults to
# build/QUAM, built optimised when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
built=${1:-build/QUAM}
qsos=${QUAM_TRYOUT_QSOS:-300}
keyms=${QUAM_TRYOUT_KEY_MS:-3}
meddle=${QUAM_TRYOUT_MEDDLE_MS:-20}
user2=${QUAM_TRYOUT_USER2:-$(id -un)}
read -r display1 display2 <<<"${QUAM_TRYOUT_DISPLAYS:-:31 :32}"
display=$display1
source bench/x_display.sh
built=$(built_folder "$built" Quaminpt)
need_tools Xvfb xdotool python3 setpriv
out=$(mktemp -d)
chmod 755 "$out"
shared=${QUAM_TRYOUT_SHARED:-$out/shared}
pids=()
xpids=()
cleanup() {
  touch "$out/stop"
  [ -n "${QUAM_TRYOUT_KEEP:-}" ] && cp "$out"/trace* "$out"/*.other "$out"/confirmed* "$shared/QUAM2601.QLG" \
    "$QUAM_TRYOUT_KEEP"/ 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${xpids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$out"
}
trap cleanup EXIT
for d in "$display1" "$display2"; do
  if ! DISPLAY=$d xdotool getmouselocation >/dev/null 2>&1; then
    Xvfb "$d" -screen 0 1280x1024x24 -nolisten tcp -ac >/dev/null 2>&1 &
    xpids+=($!)
  fi
done
sleep 1
bash "$root/scripts/lay-out.sh" "$built" "$out/base" >/dev/null
mkdir -p "$shared"
chmod 1777 "$shared"
rm -f "$shared/QUAM2601.QLG" "$shared/QUAM2601.QLG.lck"

# workstation N USER: a program folder of its own on the shared data folder (drive K:).
workstation() {
  local dir=$out/ws$1
  cp -a "$out/base" "$dir"
  mkdir -p "$dir/temp" "$dir/dump"
  printf ' 16 \r\n 10 \r\n 10 \r\n' >"$dir/Inifiles/Fontnr.ini"
  printf 'K:\\\r\n' >"$dir/Inifiles/Datadir.ini"
  printf 'K=%s\n' "$shared" >"$dir/Inifiles/Drives.ini"
  printf '"PA9TST","ZH","QUAM2601.QLG",2,"E","01","QUAM contest 2026","140226","1200","PA9TST",""\r\n' \
    >"$dir/Inifiles/Werkfile.ini"
  printf '%s\r\n' "$1" >"$dir/Inifiles/Compsvnr.ini"
  printf '80\r\nSSB\r\n' >"$dir/temp/bandmode.tmp"
  head -c 416 /dev/zero | tr '\0' ' ' >"$dir/Inifiles/Morsequa.ini"
  printf ' 0%50s' '' >>"$dir/Inifiles/Morsequa.ini"
  chown -R "$2" "$dir"
}
# as USER COMMAND...: runs COMMAND as USER (the caller's own user: as it is).
as() {
  local user=$1
  shift
  if [ "$user" = "$(id -un)" ]; then "$@"; else setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups "$@"; fi
}
# entry N DISPLAY USER: the entry program of workstation N in a window, its key trace kept.
entry() {
  (cd "$out/ws$1" && as "$3" env DISPLAY="$2" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy QUAM_BENCH_TRACE=1 \
     ./Quaminpt 2>"$out/trace$1" >/dev/null) &
  pids+=($!)
  eval "entry$1=$!"
}
# again N PROGRAM SCRIPT: a headless program of workstation N run over and over until the
# typing is done; counts its runs and the screens that show anything but the end it expects.
again() {
  local n=$1 program=$2 script=$3 expect=$4
  (cd "$out/ws$n"
   runs=0 other=0
   while [ ! -e "$out/stop" ]; do
     QUAM_SCRIPT="$script" QUAM_DUMP="$out/ws$n/dump" QUAM_CLOCK=2026-02-14T12:30:00 SDL_VIDEODRIVER=dummy \
       SDL_AUDIODRIVER=dummy "./$program" >/dev/null 2>&1 || true
     runs=$((runs + 1))
     grep -q "$expect" dump/after.txt 2>/dev/null || { other=$((other + 1)); cp dump/after.txt "$out/$program.other"; }
   done
   echo "$program: $runs runs, $other ended otherwise" >"$out/$program.runs") &
  pids+=($!)
}

workstation 1 "$(id -un)"
workstation 2 "$user2"
entry 1 "$display1" "$(id -un)"
sleep 2  # the first makes the log
entry 2 "$display2" "$user2"
sleep 3
for n in 1 2; do
  d=$display1; [ "$n" = 2 ] && d=$display2
  program=$(pgrep -P "$(eval echo "\$entry$n")" | head -n 1)
  wid=$(DISPLAY=$d xdotool search --pid "$program" 2>/dev/null | head -n 1 || true)
  [ -n "$wid" ] || { echo "workstation $n: no window"; exit 0; }
  DISPLAY=$d xdotool windowfocus --sync "$wid"
done

if [ "$meddle" != 0 ]; then
  python3 - "$shared/QUAM2601.QLG.lck" "$meddle" "$out" <<'EOF' &
# Every MS ms: the lock file deleted, or a stranger's file (no mark) put in its place, in turn.
import os, sys, time
lock, ms, out = sys.argv[1], float(sys.argv[2]) / 1000, sys.argv[3]
done = [0, 0]
while not os.path.exists(out + "/stop"):
    time.sleep(ms)
    try:
        if (done[0] + done[1]) % 2 == 0:
            os.unlink(lock)
            done[0] += 1
        else:
            with open(out + "/stranger", "wb") as f:
                f.write(b"restored")
            os.chmod(out + "/stranger", 0o666)
            os.rename(out + "/stranger", lock)
            done[1] += 1
    except FileNotFoundError:
        pass
open(out + "/meddled", "w").write("lock file deleted %d times, replaced %d times\n" % tuple(done))
EOF
  pids+=($!)
fi
# Types the QSOs of workstation N into its window; each confirmed call goes to confirmedN.
typist() {
  python3 - "$1" "$2" "$out/trace$1" "$qsos" "$keyms" "$out/confirmed$1" <<'EOF' &
import sys, time
sys.path.insert(0, "bench")
import xtest_keys
ws, display, trace, count, keyms, out = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), float(sys.argv[5]), sys.argv[6]
RETURN = 0xFF0D
keys = xtest_keys.Keys(display)
seen = {"at": 0, "keys": 0, "idle": False}

def idle_after(n, timeout=20):
    """Waits until the program has read n keys and waits for the next one."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        with open(trace, "rb") as f:
            f.seek(seen["at"])
            data = f.read()
        end = data.rfind(b"\n") + 1
        seen["at"] += end
        for line in data[:end].split(b"\n"):
            if line.startswith(b"key "):
                seen["keys"] += 1
                seen["idle"] = False
            elif line.startswith(b"idle "):
                seen["idle"] = True
        if seen["keys"] >= n and seen["idle"]:
            return True
        time.sleep(0.001)
    return False

sent = 0
def press(k):
    global sent
    keys.press(k)
    sent += 1
    time.sleep(keyms / 1000)

letters = "abcdefghijklmnopqrstuvwxyz"
idle_after(0)
with open(out, "w") as o:
    for i in range(count):
        call = "pa" + ws + letters[i // 676 % 26] + letters[i // 26 % 26] + letters[i % 26]
        for k in [ord(c) for c in call] + [RETURN, ord("n"), ord("h"), RETURN, RETURN]:
            press(k)
        if not idle_after(sent):
            print("workstation", ws, "shows no confirmation box after", call.upper())
            break
        press(ord("j"))
        if not idle_after(sent):
            print("workstation", ws, "shows no entry screen after", call.upper())
            break
        o.write(call.upper() + "\n")
EOF
  eval "typist$1=$!"
}
echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores; $qsos QSOs a workstation at $keyms ms a key;" \
  "lock file meddled with every $meddle ms; workstation 2 as $user2"
start=$(date +%s%N)
typist 1 "$display1"
typist 2 "$display2"
sleep 1  # the log has QSOs to rewrite and edit
if [ -n "${QUAM_TRYOUT_REWRITE:-}" ]; then
  workstation 3 "$(id -un)"
  printf 'text j\nwait 1\ndump after\nkey ESC\nkey ESC\n' >"$out/rewrite.txt"
  again 3 BONUSMRK "$out/rewrite.txt" "Elke toets verder"
fi
if [ -n "${QUAM_TRYOUT_EDIT:-}" ]; then
  workstation 4 "$(id -un)"
  printf '%s\n' "key ENTER" "key DOWN" "text w" "key ENTER" "key ENTER" "key ENTER" "key ENTER" "key ENTER" \
    "key ENTER" "key ENTER" "key ENTER" "text j" "dump after" "key ESC" "text @" "key ENTER" >"$out/edit.txt"
  again 4 Quamverw "$out/edit.txt" "Records"
fi

wait "$typist1" "$typist2"
echo "typing took $((($(date +%s%N) - start) / 1000000)) ms"
touch "$out/stop"
sleep 1
cat "$out/meddled" "$out"/*.runs 2>/dev/null || true
python3 - "$shared/QUAM2601.QLG" "$out/confirmed1" "$out/confirmed2" <<'EOF'
# Every confirmed QSO once, with the fields typed (band 80 m, time 1200, reports, workstation,
# date, mode SSB); the multiplier bytes are the programs' own.
import collections, sys
log = open(sys.argv[1], "rb").read()
confirmed = [l.strip() for p in sys.argv[2:] for l in open(p) if l.strip()]
records = [log[i:i + 41] for i in range(0, len(log) - len(log) % 41, 41)]
seen = collections.Counter()
wrong = []
for r in records:
    call = r[:13].decode("latin-1").rstrip()
    seen[call] += 1
    if (r[13:14], r[14:18], r[18:25], r[25:31], r[31:32], r[32:38], r[38:39]) != \
       (b"8", b"1200", b"59NH   ", b"59ZH  ", call[2:3].encode(), b"140226", b"S"):
        wrong.append(call)
lost = [c for c in confirmed if seen[c] == 0]
doubled = [c for c in seen if seen[c] > 1]
unasked = [c for c in seen if c not in set(confirmed)]
print("log: %d bytes, %d records, %d bytes of a short tail" % (len(log), len(records), len(log) % 41))
print("confirmed %d, lost %d, doubled %d, stored unconfirmed %d, wrong fields %d" %
      (len(confirmed), len(lost), len(doubled), len(unasked), len(wrong)))
for what, calls in (("lost", lost), ("doubled", doubled), ("stored unconfirmed", unasked), ("wrong", wrong)):
    if calls:
        print(" ", what + ":", " ".join(calls[:20]))
EOF
