#!/usr/bin/env bash
# Installs what the project needs, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLINEGAME_TESTS=OFF -DLINEGAME_BENCH=OFF
cmake --build build/release -j "$(nproc)" --target linegame
exec build/release/app/linegame "$@"
