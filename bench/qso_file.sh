#!/usr/bin/env bash
# qso_file.sh [records]: builds a small benchmark of the QSO file operations (optimised, no
# sanitizers) and prints its figures for a log of 10,000 QSOs (or the number given).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -O2 -Isrc -o "$out/qso_file_bench" bench/qso_file_bench.cpp \
    src/common/qso_file.cpp src/common/qso_record.cpp src/common/record_text.cpp \
    src/platform/recordfile.cpp src/platform/atomic.cpp src/platform/locks.cpp \
    src/platform/paths.cpp src/platform/drives.cpp src/platform/errors.cpp \
    src/platform/numtext.cpp src/platform/env.cpp src/platform/textfile.cpp src/platform/fileops.cpp
"$out/qso_file_bench" "${1:-10000}"
