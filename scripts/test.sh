#!/usr/bin/env bash
# Installs what is missing, builds fruitpress three times (gcc with warnings as errors; gcc with
# address and undefined-behaviour sanitizers; clang with warnings as errors) and runs every test
# in each build (and a short soak after the sanitizer build), then runs each fuzz target for a
# short while (FUZZ_SECONDS, 20 by default).
# On a two-core machine the whole run takes about half an hour (see the README).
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
bash scripts/soak.sh --smoke --build build/ci --asan-build build/asan
CC=clang-14 CXX=clang++-14 cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFP_WERROR=ON -DFP_BUILD_BENCH=OFF
cmake --build build/clang -j "$JOBS"
(cd build/clang && ctest --output-on-failure -j "$JOBS")
JOBS="$JOBS" bash scripts/fuzz.sh --time "${FUZZ_SECONDS:-20}"
