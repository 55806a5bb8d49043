#!/usr/bin/env bash
# prefix_index.sh [index file]: builds a small benchmark of the prefix index editor's work on the
# index held in memory (optimised, no sanitizers) and prints how long a start-over (read, build,
# sort and write the key list), a key search, an info search and a call look-up take. The index
# is the supplied one from a built program folder unless a file is given.
set -euo pipefail
cd "$(dirname "$0")/.."
index=${1:-}
if [ -z "$index" ]; then
  for b in build build-test build-release; do
    if [ -f "$b/QUAM/Inifiles/Indexfle.ini" ]; then index=$b/QUAM/Inifiles/Indexfle.ini; break; fi
  done
fi
[ -n "$index" ] || { echo "no Indexfle.ini found: build first or name one"; exit 0; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -Isrc -o "$out/prefix_index_bench" bench/prefix_index_bench.cpp \
    src/common/prefix_index.cpp src/common/record_text.cpp \
    src/prefixindex/index_ops.cpp src/prefixindex/browse_model.cpp src/common/boxes.cpp \
    src/common/cell_text.cpp src/common/profiles.cpp src/common/message_panel.cpp \
    src/platform/*.cpp $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
"$out/prefix_index_bench" "$(realpath "$index")"
