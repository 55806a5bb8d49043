#!/usr/bin/env bash
# qsoentry.sh [records] [index file]: builds a benchmark of the QSO entry program's log-wide
# steps (optimised, no sanitizers) and prints its figures for a log of 10,000 QSOs (or the number
# given): the band-list display, the rebuild of the multiplier tables, storing a QSO, the
# searches, the list window and the result. The index defaults to a built Indexfle.ini.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
source bench/entry_bench_build.sh
build_entry_bench qsoentry_bench
index=${2:-}
if [ -z "$index" ]; then
    for b in build-rel build-test build; do
        if [ -f "$b/QUAM/Inifiles/Indexfle.ini" ]; then index=$(pwd)/$b/QUAM/Inifiles/Indexfle.ini; break; fi
    done
fi
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$out/qsoentry_bench" "${1:-10000}" $index
