#!/usr/bin/env bash
# dupecheck.sh [records] [duplicates]: the duplicate check on a generated log of 10,000 QSOs with
# 100 duplicates (or the numbers given): the scan, and "V" from "J" to the written log. Builds a
# small optimised benchmark (no sanitizers) and prints its figures; never fails.
set -uo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The whole platform layer is built in (it is small), so the list never goes stale.
g++ -std=c++20 -O2 -Isrc -o "$out/dupecheck_bench" bench/dupecheck_bench.cpp \
    src/dupecheck/duplicates.cpp src/common/block_copy.cpp src/common/qso_file.cpp \
    src/common/qso_record.cpp src/common/record_text.cpp src/platform/*.cpp \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer) || { echo "build failed"; exit 0; }
cd "$out" && for round in 1 2 3; do ./dupecheck_bench "${1:-10000}" "${2:-100}"; done
