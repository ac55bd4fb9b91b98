#!/usr/bin/env bash
# Installs what the project needs, checks that includes point down and that the C++ files are
# formatted, then builds once (warnings as errors, address and undefined-behaviour sanitizers, leak
# checking on) and runs every test in that build. A failed check does not stop the build: the run
# reports everything it found and fails at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

failed=()
bash scripts/check-includes || failed+=(check-includes)
bash scripts/check-format || failed+=(check-format)

# One build does the work of a warnings build and a sanitizer build. With the sanitizers on, -O0
# compiles about twice as fast as an optimised build, and -g1 keeps file:line in sanitizer reports
# while writing much less debug information; clang compiles this code in half the time g++ takes.
# The libraries are shared objects here: some fifty test programs then link in seconds instead of
# each writing its own copy of the game. The sanitizer options for the tests are set by the build
# (cmake/Project.cmake), so ctest run by hand checks the same way.
dir=build/ci
cmake -S . -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DLINEGAME_WERROR=ON -DLINEGAME_SANITIZE=ON -DLINEGAME_BENCH=ON -DLINEGAME_SHARED_LIBS=ON
cmake --build "$dir" -j "$jobs"
# Offscreen GL and the offline audio device: tests need no display and no sound card.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 || failed+=(tests)

if [ ${#failed[@]} -gt 0 ]; then
  echo "test.sh: failed: ${failed[*]}"
  exit 1
fi
echo "test.sh: all checks and tests passed"
