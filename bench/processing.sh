#!/usr/bin/env bash
# processing.sh [records] [build folder]: the log processing program's score on a log of 10,000
# QSOs (or the number given) with the supplied prefix index. Builds a small benchmark (optimised,
# no sanitizers) of the count-only pass of the main screen and of "R" with its zones and prints
# its figures; then, when the build folder (default build-rel) holds a built Quamverw, runs it
# headless on the same log twice - only starting and ending, and opening the result screen in
# between - and prints both times.
# A Release build: bash scripts/build.sh build-rel -DCMAKE_BUILD_TYPE=Release -DQUAM_TESTS=OFF
set -euo pipefail
cd "$(dirname "$0")/.."
records=${1:-10000}
build=${2:-build-rel}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" --target quam_common quam_platform >/dev/null
    libs="$build/src/common/libquam_common.a $build/src/platform/libquam_platform.a"
    index="$build/QUAM/Inifiles/Indexfle.ini"
else
    libs="src/common/*.cpp src/platform/*.cpp"
    index=""
fi
if [ ! -f "$index" ]; then
    echo "no supplied prefix index in $build/QUAM/Inifiles: build the program folder first"
    exit 0
fi
g++ -std=c++20 -O2 -Isrc -o "$out/processing_bench" bench/processing_bench.cpp $libs \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
"$out/processing_bench" "$records" "$out" "$index"

if [ ! -x "$build/QUAM/Quamverw" ]; then
    echo "no $build/QUAM/Quamverw: headless run left out"
    exit 0
fi

# A program folder of its own, with the log as the contest in work.
prog="$out/QUAM"
cp -r "$build/QUAM" "$prog"
mkdir -p "$prog/Dataquam" "$prog/temp"
printf ' 18\r\n 10 \r\n 10 \r\n' > "$prog/Inifiles/Fontnr.ini"
printf 'Dataquam\r\n' > "$prog/Inifiles/Datadir.ini"
printf '"PA3ABC","NH","BENCH.QLG",1,"A","12","Bench","140226","1200","PA3ABC",""\r\n' \
    > "$prog/Inifiles/Werkfile.ini"
cp "$out/BENCH.QLG" "$prog/Dataquam/BENCH.QLG"

run() {  # run NAME SCRIPT-LINES...: wall time of one headless run in ms
    local name=$1
    shift
    printf '%s\n' "$@" > "$out/$name.script"
    local start end
    start=$(date +%s%N)
    (cd "$prog" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QUAM_SCRIPT="$out/$name.script" \
        QUAM_RECORD="$out/$name.record" QUAM_CLOCK=2026-02-14T12:00:00 ./Quamverw >/dev/null 2>&1) \
        || echo "  ($name ended with status $?)" >&2
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
}

plain=$(run plain 'text @' 'key ENTER')
result=$(run result 'text r' 'key ESC' 'text @' 'key ENTER')
echo "headless Quamverw on $records QSOs ($build)"
echo "  start and end                 $plain ms"
echo "  start, result screen, end     $result ms"
echo "  \"R\", its screen and the main screen again: about $((result - plain)) ms"
