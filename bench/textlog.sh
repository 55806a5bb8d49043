#!/usr/bin/env bash
# textlog.sh [records]: the complete text log of a contest of 10,000 QSOs (or the number given),
# as "W" writes it. Builds a small benchmark (optimised, no sanitizers) of the program's output
# routines with the common library and the platform layer, and prints its figures. Target:
# under 200 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/run"
srcs=$(ls src/textlog/*.cpp | grep -v '/main.cpp$')
g++ -std=c++20 -O2 -Isrc -Ibench -o "$out/textlog_bench" bench/textlog_bench.cpp $srcs \
    src/common/*.cpp src/platform/*.cpp \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$out/textlog_bench" "${1:-10000}" "$out/run"
