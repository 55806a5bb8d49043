#!/usr/bin/env bash
# processing_lists.sh [records] [build folder]: the log processing program's lists on a log of
# 10,000 QSOs (or the number given) with the supplied prefix index: every selection kind, a zone
# selection, "QSO's zien" by call and by time, and one browser page with the zone column on.
# Builds a small benchmark (optimised, no sanitizers) against the build folder's libraries and
# prints its figures.
# A Release build: bash scripts/build.sh build-rel -DCMAKE_BUILD_TYPE=Release -DQUAM_TESTS=OFF
set -euo pipefail
cd "$(dirname "$0")/.."
records=${1:-10000}
build=${2:-build-rel}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "no build in $build: make a Release build first"
    exit 0
fi
cmake --build "$build" --target quam_processing quam_common quam_platform >/dev/null
index="$build/QUAM/Inifiles/Indexfle.ini"
if [ ! -f "$index" ]; then
    echo "no supplied prefix index in $build/QUAM/Inifiles: build the program folder first"
    exit 0
fi
g++ -std=c++20 -O2 -Isrc -o "$out/processing_lists_bench" bench/processing_lists_bench.cpp \
    "$build/src/processing/libquam_processing.a" "$build/src/common/libquam_common.a" \
    "$build/src/platform/libquam_platform.a" $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
"$out/processing_lists_bench" "$records" "$out/run" "$index"
