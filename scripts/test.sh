#!/usr/bin/env bash
# Installs what is missing, builds fruitpress twice (warnings as errors; then with address and
# undefined-behaviour sanitizers) and runs every test in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=$(nproc)
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFP_WERROR=ON
cmake --build build/ci -j "$JOBS"
(cd build/ci && ctest --output-on-failure -j "$JOBS")
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFP_WERROR=ON -DFP_SANITIZE=ON -DFP_BUILD_BENCH=OFF
cmake --build build/asan -j "$JOBS"
(cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$JOBS")
