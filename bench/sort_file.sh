#!/usr/bin/env bash
# sort_file.sh [records]: builds a small benchmark of the sort file (optimised, no sanitizers)
# and prints how long writing, sorting and reading back 10,000 SortRecords takes (or the number
# given), with time keys as the Cabrillo and ADIF programs write them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The whole platform layer is built in (it is small), so the list never goes stale.
g++ -std=c++20 -O2 -Isrc -o "$out/sort_file_bench" bench/sort_file_bench.cpp \
    src/common/sort_file.cpp src/common/help_line.cpp src/common/cell_text.cpp \
    src/common/profiles.cpp src/common/message_panel.cpp src/common/boxes.cpp \
    src/platform/*.cpp $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
"$out/sort_file_bench" "${1:-10000}"
