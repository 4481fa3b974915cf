#!/usr/bin/env bash
# Soak: plays the game headless with the built-in player across many levels, killing it with
# SIGKILL at random moments, and checks the save after every kill:
#   - `fruitpress prefs` reads it cleanly and nothing was moved aside (no prefs.db.corrupt-N);
#   - "LevelNum", "FirstTime", the unlocked glass and decoration counts and every unlocked item
#     (a name key set to 1) never go backwards;
#   - "CoinBar" changes only by what the game pays or spends: in steps of COIN_STEP (every
#     payment and price is a multiple of 10), and down only when something was bought.
# Then it runs `fruitpress simulate` for many levels in the sanitizer build (any sanitizer
# report fails it). Prints the figures at the end; exits 1 on any failure.
#
#   scripts/soak.sh                      # 200 kills, then simulate 200 levels
#   scripts/soak.sh --kills 20 --levels 20
#   scripts/soak.sh --smoke              # a few kills and levels, in about a minute
#
# Options: --kills N, --levels N (simulate), --seed S, --build DIR (default build/ci),
# --asan-build DIR (default build/asan; built when missing), --keep (leave the data folder).
set -euo pipefail
cd "$(dirname "$0")/.."

KILLS=200
LEVELS=200
SEED=$$
BUILD=build/ci
ASAN_BUILD=build/asan
KEEP=0
COIN_STEP=10
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) KILLS="$2"; shift 2 ;;
    --levels) LEVELS="$2"; shift 2 ;;
    --seed) SEED="$2"; shift 2 ;;
    --build) BUILD="$2"; shift 2 ;;
    --asan-build) ASAN_BUILD="$2"; shift 2 ;;
    --keep) KEEP=1; shift ;;
    --smoke) KILLS=8; LEVELS=5; shift ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done

JOBS=${JOBS:-$(nproc)}
if [ ! -x "$BUILD/src/app/fruitpress" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD" -j "$JOBS" --target fruitpress
fi
DATA=$(mktemp -d "${TMPDIR:-/tmp}/fp-soak-XXXXXX")
BIN=$(mktemp -d "${TMPDIR:-/tmp}/fp-soak-bin-XXXXXX")
cleanup() {
  rm -rf "$BIN"
  if [ "$KEEP" = 1 ]; then echo "soak: data kept in $DATA"; else rm -rf "$DATA"; fi
}
trap cleanup EXIT
# A copy, so a rebuild during a long soak does not pull the program away under it.
cp "$BUILD/src/app/fruitpress" "$BIN/fruitpress"
GAME="$BIN/fruitpress"
RANDOM=$SEED

failures=0
fail() {
  echo "soak: FAIL after kill $kill: $*" >&2
  failures=$((failures + 1))
}

# The save as sorted "key=value" lines; fails the check when it does not read cleanly.
snapshot() {
  local out
  if ! out=$("$GAME" prefs --data-dir "$DATA" 2>"$DATA/prefs.err"); then
    fail "the save does not read cleanly: $(cat "$DATA/prefs.err")"
    return 1
  fi
  if [ -s "$DATA/prefs.err" ]; then
    fail "reading the save reported: $(cat "$DATA/prefs.err")"
  fi
  printf '%s\n' "$out"
}
value() { printf '%s\n' "$1" | sed -n "s/^$2=//p" | head -n 1; }
# Name keys set to 1 (the fixed keys all start with a capital or are known framework keys,
# but name keys may too, so the fixed ones are listed).
FIXED='^(LevelNum|FirstTime|GlassPref|DecoItemPref|HandPref|MachNum|CoinBar|DumCount|FruitNum|OnetimeCal|BgSp|BgAmount|RandPop|RatePref|AudioPref|VibrationPref|FirstTime1|updateCounter|show_banner|banner_type|Show_Tq|admobBanner|LovinID|BannerID|InterstitialID|RewardedAdID|AppopenID|BigbannerAdID|BannerStatus|BigBannerStatus|StartDate|AppRate|privacy|PrivacyPolicy|NotificationSent)='
unlocked() { printf '%s\n' "$1" | grep -Ev "$FIXED" | sed -n 's/=1$//p' | sort; }

prev=""
kill=0
levelAtStart=0
for ((kill = 1; kill <= KILLS; kill++)); do
  # Up to about three seconds of play, then SIGKILL; a few runs are killed at once.
  delay=$(printf '0.%03d' $((RANDOM % 1000)))
  [ $((RANDOM % 3)) -eq 0 ] && delay="$((RANDOM % 3)).$((RANDOM % 10))"
  "$GAME" --headless --quiet --autoplay --seed "$((SEED + kill))" --frames 100000000 --data-dir "$DATA" \
    >/dev/null 2>"$DATA/run.err" &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  if compgen -G "$DATA/prefs.db.corrupt-*" >/dev/null; then
    fail "the save was moved aside: $(ls "$DATA")"
    break
  fi
  now=$(snapshot) || continue
  [ "$kill" = 1 ] && levelAtStart=$(value "$now" LevelNum)
  if [ -n "$prev" ]; then
    for key in LevelNum FirstTime GlassPref DecoItemPref; do
      before=$(value "$prev" "$key"); after=$(value "$now" "$key")
      if [ "${after:-0}" -lt "${before:-0}" ]; then fail "$key went back from $before to ${after:-nothing}"; fi
    done
    lost=$(comm -23 <(unlocked "$prev") <(unlocked "$now"))
    [ -z "$lost" ] || fail "unlocked items locked again: $lost"
    coinsBefore=$(value "$prev" CoinBar); coinsAfter=$(value "$now" CoinBar)
    delta=$(( ${coinsAfter:-0} - ${coinsBefore:-0} ))
    if [ $((delta % COIN_STEP)) -ne 0 ]; then fail "coins changed by $delta, not a multiple of $COIN_STEP"; fi
    if [ "$delta" -lt 0 ]; then
      bought=$(comm -13 <(unlocked "$prev") <(unlocked "$now"))
      grew=0
      for key in GlassPref DecoItemPref BgSp MachNum HandPref; do
        [ "$(value "$prev" "$key")" != "$(value "$now" "$key")" ] && grew=1
      done
      [ -n "$bought" ] || [ "$grew" = 1 ] || fail "coins went down by $((-delta)) with nothing bought"
    fi
  fi
  prev=$now
done
kills=$((kill - 1))
levelAtEnd=$(value "$prev" LevelNum)
echo "soak: $kills kills, level ${levelAtStart:-0} -> ${levelAtEnd:-0}, coins $(value "$prev" CoinBar), unlocked $(unlocked "$prev" | wc -l), failures $failures"

# The same game for many levels without kills, under the sanitizers.
if [ "$LEVELS" -gt 0 ]; then
  if [ ! -x "$ASAN_BUILD/src/app/fruitpress" ]; then
    cmake -S . -B "$ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFP_SANITIZE=ON -DFP_BUILD_BENCH=OFF >/dev/null
    cmake --build "$ASAN_BUILD" -j "$JOBS" --target fruitpress
  fi
  mkdir -p "$DATA/simulate"
  cp "$ASAN_BUILD/src/app/fruitpress" "$BIN/fruitpress-asan"
  if ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$BIN/fruitpress-asan" simulate --levels "$LEVELS" --seed "$SEED" --data-dir "$DATA/simulate" \
      >"$DATA/simulate.out" 2>"$DATA/simulate.err"; then
    tail -n 12 "$DATA/simulate.out"
    if grep -q "runtime error\|AddressSanitizer\|LeakSanitizer" "$DATA/simulate.err"; then
      kill=simulate; fail "sanitizer report: $(grep -m1 'runtime error\|Sanitizer' "$DATA/simulate.err")"
    fi
    "$GAME" prefs --data-dir "$DATA/simulate" >/dev/null || { kill=simulate; fail "the simulated save does not read"; }
  else
    kill=simulate
    fail "simulate ended with status $?: $(grep -m3 'ERROR\|runtime error\|error' "$DATA/simulate.err" || tail -n 3 "$DATA/simulate.err")"
  fi
  echo "soak: simulate $LEVELS levels under the sanitizers, failures so far $failures"
fi
[ "$failures" -eq 0 ]
