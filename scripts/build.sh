#!/usr/bin/env bash
# build.sh <build folder> [cmake options...]: configures and builds the suite.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
cmake -S . -B "$dir" "$@" >/dev/null
cmake --build "$dir" -j"$(nproc)"
