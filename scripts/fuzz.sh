#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and runs
# each of them for a while. Findings go to build/fuzz/findings/<target>/ and make the script
# fail; inputs that reach new code are kept in build/fuzz/corpus/<target>/ for the next run.
#
#   scripts/fuzz.sh                    # every target, 5 minutes each
#   scripts/fuzz.sh --time 20          # every target, 20 seconds each (what CI runs)
#   scripts/fuzz.sh --time 600 play_script image
#
# Targets: play_script, command_line, prefs_file, remote_settings, image. The seed corpus is fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=300
JOBS=${JOBS:-$(nproc)}
TARGETS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) SECONDS_EACH="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) TARGETS+=("$1"); shift ;;
  esac
done
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(play_script command_line prefs_file remote_settings image)

CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFP_FUZZ=ON -DFP_BUILD_TESTS=OFF -DFP_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$JOBS" --target "${TARGETS[@]/#/fp_fuzz_}"

status=0
for t in "${TARGETS[@]}"; do
  corpus=build/fuzz/corpus/$t
  findings=build/fuzz/findings/$t
  mkdir -p "$corpus" "$findings"
  echo "fuzz: $t for ${SECONDS_EACH}s"
  # -max_len keeps each input small enough to run fast; -timeout flags a hang; -rss_limit_mb a
  # runaway allocation.
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "build/fuzz/fuzz/fp_fuzz_$t" -max_total_time="$SECONDS_EACH" -max_len=16384 -timeout=10 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$t" \
      >"build/fuzz/$t.log" 2>&1; then
    echo "fuzz: $t FOUND A PROBLEM; input and log in $findings/ and build/fuzz/$t.log"
    tail -n 40 "build/fuzz/$t.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^stat::new_units_added' "build/fuzz/$t.log" | tr '\n' ' '
    echo
  fi
done
exit $status
