#!/usr/bin/env bash
# store.sh [runs]: builds the benchmark of storing one QSO in the QSO entry program (optimised,
# no sanitizers) and prints, for logs of 0, 10,000 and 50,000 QSOs, the store's work from "J" to
# the record on disk and the work to the next entry screen, beside a bare append plus fsync of
# one 41-byte record measured in the same run (both in a folder under /tmp).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
source bench/entry_bench_build.sh
build_entry_bench store_bench
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$out/store_bench" "${1:-50}"
