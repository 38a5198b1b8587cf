#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers) and
# runs each for a set time on a corpus seeded from the real content:
#   tools/fuzz/run.sh [SECONDS] [TARGET...]     (default 60 s each; targets: scene effect
#                                                sounds prefs playtest)
# TINYCHEF_FUZZ_JOBS=N runs N targets side by side. Corpora grow in build-fuzz/corpus/TARGET;
# a crash leaves build-fuzz/crashes/TARGET/crash-* and fails the run. Inputs kept in
# tools/fuzz/regressions/TARGET (what crashed once) run first.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SECONDS_EACH=${1:-60}
shift || true
TARGETS=("$@")
((${#TARGETS[@]})) || TARGETS=(scene effect sounds prefs playtest)
JOBS=${TINYCHEF_FUZZ_JOBS:-1}
BUILD=${TINYCHEF_FUZZ_BUILD:-$ROOT/build-fuzz}
source "$ROOT/scripts/deps.sh"
tc_install_missing clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTINYCHEF_TESTS=OFF -DTINYCHEF_FUZZ=ON -DTINYCHEF_WERROR=OFF >/dev/null
cmake --build "$BUILD" --target "${TARGETS[@]/#/fuzz_}"

seeds() {
  case $1 in
    scene) echo "$ROOT/content/scenes" "$ROOT"/tests/fixtures/*/scenes "$ROOT"/tests/fixtures/*/content/scenes ;;
    effect) echo "$ROOT/content/effects" "$ROOT"/tests/fixtures/*/effects "$ROOT"/tests/fixtures/*/content/effects ;;
    sounds) echo "$ROOT/content/sounds" ;;
    prefs) echo "$ROOT/tools/fuzz/seeds/prefs" ;;
    playtest) echo "$ROOT/tests/driver" "$ROOT/tests/scenes/frame" ;;
  esac
}

run_one() {
  local t=$1 bin="$BUILD/tools/fuzz/fuzz_$1" corpus="$BUILD/corpus/$1" crashes="$BUILD/crashes/$1"
  mkdir -p "$corpus" "$crashes"
  # A hang is a minute or more on one input; a busy machine can stall a few seconds.
  local extra=(-timeout=120 -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$crashes/")
  # The scene target keeps one engine for the whole run: per-input leak checks do not apply.
  [ "$t" = scene ] && extra+=(-detect_leaks=0)
  local kept="$ROOT/tools/fuzz/regressions/$t"
  if [ -d "$kept" ] && [ -n "$(ls -A "$kept")" ]; then
    "$bin" "${extra[@]}" "$kept"/* >"$BUILD/fuzz-$t-regressions.log" 2>&1 ||
      { echo "fuzz $t: a kept input fails again"; tail -30 "$BUILD/fuzz-$t-regressions.log"; return 1; }
  fi
  # shellcheck disable=SC2046
  if "$bin" "${extra[@]}" -max_total_time="$SECONDS_EACH" "$corpus" $(seeds "$t") \
      >"$BUILD/fuzz-$t.log" 2>&1; then
    echo "fuzz $t: clean after ${SECONDS_EACH} s ($(grep -o 'stat::number_of_executed_units: [0-9]*' \
      "$BUILD/fuzz-$t.log" | grep -o '[0-9]*$') inputs, corpus $(ls "$corpus" | wc -l))"
  else
    echo "fuzz $t: FAILED (see $BUILD/fuzz-$t.log)"
    grep -E "ERROR|SUMMARY|Test unit written" "$BUILD/fuzz-$t.log" | head -5
    return 1
  fi
}

failed=0
pids=()
for t in "${TARGETS[@]}"; do
  if ((JOBS > 1)); then
    run_one "$t" &
    pids+=($!)
    if ((${#pids[@]} >= JOBS)); then
      wait "${pids[0]}" || failed=1
      pids=("${pids[@]:1}")
    fi
  else
    run_one "$t" || failed=1
  fi
done
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
