# Sourced by the QSO entry program's benchmarks: build_entry_bench NAME compiles bench/NAME.cpp
# with the program's own sources (optimised, no sanitizers) into $out/NAME.
build_entry_bench() {
  local entry
  entry=$(ls src/qsoentry/*.cpp | grep -v '/main\.cpp$')
  g++ -std=c++20 -O2 -Isrc -o "$out/$1" "bench/$1.cpp" $entry \
      src/common/*.cpp src/platform/*.cpp $(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image SDL2_mixer)
}
