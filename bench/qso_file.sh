#!/usr/bin/env bash
# qso_file.sh [records]: builds a small benchmark of the QSO file operations (optimised, no
# sanitizers) and prints its figures for a log of 10,000 QSOs (or the number given).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The whole platform layer is built in (it is small), so the list never goes stale.
g++ -std=c++20 -O2 -Isrc -o "$out/qso_file_bench" bench/qso_file_bench.cpp \
    src/common/qso_file.cpp src/common/qso_record.cpp src/common/record_text.cpp \
    src/platform/*.cpp $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
"$out/qso_file_bench" "${1:-10000}"
