#!/usr/bin/env bash
# screen_idle.sh: builds the platform demo optimised and runs it in a virtual X display with the
# real (x11) video driver; prints the time from process start to the first presented frame and
# the CPU a program uses while it waits 5 s for a key. Installs xvfb when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v Xvfb >/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends xvfb >/dev/null
fi
out=$(mktemp -d)
xpid=""
cleanup() {
  [ -n "${ppid:-}" ] && kill "$ppid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT

g++ -std=c++20 -O2 -Isrc -o "$out/demo" tests/demo/demo.cpp src/platform/*.cpp \
    $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer) -ldl
# The floor on this machine: a bare SDL program that opens a window and presents one frame.
cat >"$out/floor.cpp" <<'CPP'
#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <time.h>
int main() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("floor", 10, 10, 800, 475, SDL_WINDOW_SHOWN);
    SDL_FillRect(SDL_GetWindowSurface(w), nullptr, 0);
    SDL_UpdateWindowSurface(w);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "first frame after %.1f ms\n",
                 (now.tv_sec * 1e9 + now.tv_nsec - std::strtod(std::getenv("QUAM_BENCH_T0"), nullptr)) / 1e6);
    SDL_Quit();
}
CPP
g++ -O2 -o "$out/floor" "$out/floor.cpp" $(pkg-config --cflags --libs sdl2)
mkdir -p "$out/QUAM/Fonts"
cp /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf "$out/QUAM/Fonts/"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
sleep 1

for i in 1 2 3; do
  echo "floor $i: $(QUAM_BENCH_T0=$(date +%s%N) DISPLAY=$display SDL_VIDEODRIVER=x11 "$out/floor" 2>&1)"
done

echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores"
runs=5
total=0
for i in $(seq $runs); do
  cd "$out/QUAM"
  QUAM_BENCH_T0=$(date +%s%N) DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    "$out/demo" 2>"$out/err$i" &
  ppid=$!
  cd - >/dev/null
  sleep 1
  line=$(grep '^first frame' "$out/err$i" || echo "no frame presented")
  echo "run $i: $line"
  if [ "$i" -eq "$runs" ]; then
    # Idle CPU: nanoseconds on a core over 5 s of waiting for a key.
    t1=$(cut -d' ' -f1 "/proc/$ppid/schedstat")
    sleep 5
    t2=$(cut -d' ' -f1 "/proc/$ppid/schedstat")
    awk -v a="$t1" -v b="$t2" \
      'BEGIN { printf "idle CPU while waiting 5 s for a key: %.2f %% of one core\n", (b - a) / 5e9 * 100 }'
  fi
  kill "$ppid" 2>/dev/null || true
  wait "$ppid" 2>/dev/null || true
  ppid=""
done
