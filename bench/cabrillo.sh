#!/usr/bin/env bash
# cabrillo.sh [records]: the Cabrillo 3.0 log of a contest of 10,000 QSOs (or the number given),
# as the write command makes it. Builds a small benchmark (optimised, no sanitizers) of the
# program's log routines with the common library and the platform layer, and prints its
# figures. Target: well under 200 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/run"
srcs=$(ls src/cabrillo/*.cpp | grep -v '/main.cpp$')
g++ -std=c++20 -O2 -Isrc -o "$out/cabrillo_bench" bench/cabrillo_bench.cpp $srcs \
    src/common/*.cpp src/platform/*.cpp \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$out/cabrillo_bench" "${1:-10000}" "$out/run"
