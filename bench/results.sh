#!/usr/bin/env bash
# results.sh [records] [build folder]: the main menu's results on a log of 10,000 QSOs (or the
# number given). Builds a small benchmark of the result routines (optimised, no sanitizers)
# and prints its figures: the log whole in memory and in blocks, and the time and peak memory
# of the results of a 2 GB log (that takes some seconds). Then, when the build folder (default
# build-rel) holds a built QUAMBEG, runs it headless on the same log twice - once only starting
# and ending, once opening the results and printing them in between - and prints both times.
# A Release build: bash scripts/build.sh build-rel -DCMAKE_BUILD_TYPE=Release -DQUAM_TESTS=OFF
set -euo pipefail
cd "$(dirname "$0")/.."
records=${1:-10000}
build=${2:-build-rel}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

index=""
[ -f "$build/QUAM/Inifiles/Indexfle.ini" ] && index="$build/QUAM/Inifiles/Indexfle.ini"

# The result routines are compiled from the sources; the shared routines and the platform
# layer come from the build folder's libraries, brought up to date first (when there is no
# build folder, from the sources too).
if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" --target quam_common quam_platform >/dev/null
    libs="$build/src/common/libquam_common.a $build/src/platform/libquam_platform.a"
else
    libs="src/common/*.cpp src/platform/*.cpp"
fi
g++ -std=c++20 -O2 -Isrc -o "$out/results_bench" bench/results_bench.cpp $libs \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
"$out/results_bench" "$records" "$out" $index

if [ ! -x "$build/QUAM/QUAMBEG" ]; then
    echo "no $build/QUAM/QUAMBEG: headless run left out"
    exit 0
fi

# A program folder of its own, with the log as the contest in work.
prog="$out/QUAM"
cp -r "$build/QUAM" "$prog"
mkdir -p "$prog/Dataquam" "$prog/temp" "$prog/Inifiles"
printf ' 18\r\n 10 \r\n 10 \r\n' > "$prog/Inifiles/Fontnr.ini"
printf 'Dataquam\r\n' > "$prog/Inifiles/Datadir.ini"
printf '"PA3ABC","NH","BENCH.QLG",1,"A","12","Bench","140226","1200","PA3ABC",""\r\n' \
    > "$prog/Inifiles/Werkfile.ini"
cp "$out/BENCH.QLG" "$prog/Dataquam/BENCH.QLG"
[ -f "$out/Indexfle.ini" ] && cp "$out/Indexfle.ini" "$prog/Inifiles/Indexfle.ini"

run() {  # run NAME SCRIPT-LINES...: wall time of one headless run in ms
    local name=$1
    shift
    printf '%s\n' "$@" > "$out/$name.script"
    local start end
    start=$(date +%s%N)
    (cd "$prog" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUAM_SCRIPT="$out/$name.script" \
        QUAM_RECORD="$out/$name.record" QUAM_CLOCK=2026-02-14T12:00:00 ./QUAMBEG >/dev/null 2>&1) \
        || echo "  ($name ended with status $?)" >&2
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

plain=$(run plain 'text @' 'key ENTER')
results=$(run results 'text r' 'text a' 'text @' 'key ENTER')
grep -q "Wedstrijdpunten" "$prog/temp/Result" 2>/dev/null \
    || echo "  (the headless run printed no results)" >&2
echo "headless QUAMBEG on $records QSOs ($build)"
echo "  start and end               $plain ms"
echo "  start, results, print, end  $results ms"
echo "  results, print file and the menu set up again: about $((results - plain)) ms"
