#!/usr/bin/env bash
# processing_exports.sh [records] [build folder]: the log processing program's list work on a log
# of 10,000 QSOs (or the number given): the listing, the full CSV and the label file written whole,
# the multiplier list screen's files and first page, the time graph's figures, and the deletion
# of one QSO (the whole log rebuilt under its lock). Builds a small benchmark (optimised, no
# sanitizers) and prints its figures; it never fails on a time.
# Libraries come from the build folder (default build-rel) when it holds a build, else the
# sources are compiled.
set -euo pipefail
cd "$(dirname "$0")/.."
records=${1:-10000}
build=${2:-build-rel}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" --target quam_common quam_platform >/dev/null
    libs="$build/src/common/libquam_common.a $build/src/platform/libquam_platform.a"
else
    libs="src/common/*.cpp src/platform/*.cpp"
fi
g++ -std=c++20 -O2 -Isrc -o "$out/exports_bench" bench/processing_exports_bench.cpp \
    src/processing/export_formats.cpp src/processing/multiplier_list_data.cpp \
    src/processing/time_graph_tables.cpp src/processing/qso_deletion.cpp $libs \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
(cd "$out" && mkdir -p Dataquam Files temp && ./exports_bench "$records")
