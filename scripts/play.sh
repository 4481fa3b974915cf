#!/usr/bin/env bash
# Installs what is missing, builds fruitpress and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFP_BUILD_TESTS=OFF -DFP_BUILD_BENCH=OFF
cmake --build build/release -j "$(nproc)"
exec ./build/release/src/app/fruitpress "$@"
