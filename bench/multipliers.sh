#!/usr/bin/env bash
# multipliers.sh [records]: builds a small benchmark of the multiplier program's pass and of the
# mend after one edit (optimised, no sanitizers) and prints its figures for a log of 10,000 QSOs (or the number given) with the
# supplied prefix list of a built program folder (build/QUAM, else build-test/QUAM).
set -euo pipefail
cd "$(dirname "$0")/.."
list=""
for dir in build/QUAM build-test/QUAM; do
  if [ -f "$dir/MPL/Multi.ZMT" ]; then list="$dir/MPL/Multi.ZMT"; break; fi
done
if [ -z "$list" ]; then echo "build the suite first (no MPL/Multi.ZMT found)"; exit 0; fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The whole platform layer is built in (it is small), so the list never goes stale.
g++ -std=c++20 -O2 -Isrc -o "$out/multipliers_bench" bench/multipliers_bench.cpp \
    src/multipliers/assignment.cpp src/common/multiplier_lists.cpp src/common/multiplier_rule.cpp \
    src/common/qso_file.cpp \
    src/common/qso_record.cpp src/common/record_text.cpp \
    src/platform/*.cpp $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
"$out/multipliers_bench" "$list" "${1:-10000}"
