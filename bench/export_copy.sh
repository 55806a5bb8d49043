#!/usr/bin/env bash
# export_copy.sh [MB] [folder]: the export program's copy of a 100 MB file (or the size given)
# to another folder on the same disk, by CopyFileBlocks (flushed before it returns) and by cp
# followed by sync, each from a warm page cache. Prints both times and their ratio; never fails.
set -uo pipefail
cd "$(dirname "$0")/.."
mb=${1:-100}
base=${2:-${TMPDIR:-/tmp}}
out=$(mktemp -d "$base/export-copy-XXXXXX")
trap 'rm -rf "$out"' EXIT

# The whole platform layer is built in (it is small), so the list never goes stale.
g++ -std=c++20 -O2 -Isrc -o "$out/export_copy_bench" bench/export_copy_bench.cpp \
    src/common/block_copy.cpp src/platform/*.cpp \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer) || { echo "build failed"; exit 0; }

mkdir -p "$out/src" "$out/stick"
head -c "$((mb * 1024 * 1024))" /dev/urandom > "$out/src/export.txb"
cat "$out/src/export.txb" > /dev/null
sync

ms_now() { date +%s%N | cut -b1-13; }
for round in 1 2 3; do
    rm -f "$out/stick/"*; sync
    ours=$("$out/export_copy_bench" "$out/src/export.txb" "$out/stick/EXPORT.txt") || ours=""
    cmp -s "$out/src/export.txb" "$out/stick/EXPORT.txt" || echo "round $round: copy differs"
    rm -f "$out/stick/"*; sync
    t0=$(ms_now); cp "$out/src/export.txb" "$out/stick/EXPORT.txt"; sync; t1=$(ms_now)
    theirs=$((t1 - t0))
    if [ -n "$ours" ] && [ "$theirs" -gt 0 ]; then
        ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
    else
        ratio="-"
    fi
    echo "round $round: ${mb} MB  CopyFileBlocks ${ours:-?} ms   cp+sync ${theirs} ms   ratio ${ratio} (target <= 1.5)"
done
