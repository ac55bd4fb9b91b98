#!/usr/bin/env bash
# Installs what the project needs, builds it twice (warnings as errors; then with the address and
# undefined-behaviour sanitizers) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DLINEGAME_WERROR=ON -DLINEGAME_BENCH=ON "$@"
  cmake --build "$dir" -j "$jobs"
  # Offscreen GL and the offline audio device: tests need no display and no sound card.
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

run_build build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_build build/asan -DCMAKE_BUILD_TYPE=Debug -DLINEGAME_SANITIZE=ON -DLINEGAME_BENCH=OFF
