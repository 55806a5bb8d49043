#!/usr/bin/env bash
# store.sh [runs]: builds the benchmark of storing one QSO in the QSO entry program (optimised,
# no sanitizers) and prints, for logs of 0, 10,000, 50,000 and 100,000 QSOs, the store's work
# from "J" to the record on disk and the work to the next entry screen, beside a bare append plus
# fsync of one 41-byte record measured in the same run (both in a folder under /tmp); then the
# start-up and the first store after it, each time in a fresh program state. The benchmark is
# built in a temporary folder, or in QUAM_BENCH_BUILD (kept) when that is set.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -n "${QUAM_BENCH_BUILD:-}" ]]; then
  mkdir -p "$QUAM_BENCH_BUILD"
  out=$(cd "$QUAM_BENCH_BUILD" && pwd)
else
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
source bench/entry_bench_build.sh
build_entry_bench store_bench
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$out/store_bench" "${1:-50}"
