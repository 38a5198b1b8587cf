#!/usr/bin/env bash
# A long monkey run on random seeds under the address and undefined-behaviour sanitizers:
#   tools/monkey/run.sh [EVENTS] [JOBS]      (default 1000000 events over 4 processes)
# Each process prints its seed; a failure leaves monkey-SEED-EPISODE.play in the current
# folder, a playtest that reproduces it. TINYCHEF_MONKEY_BUILD picks another build folder.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
EVENTS=${1:-1000000}
JOBS=${2:-4}
BUILD=${TINYCHEF_MONKEY_BUILD:-$ROOT/build-asan}
source "$ROOT/scripts/deps.sh"
tc_install_missing
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINYCHEF_TESTS=ON \
  -DTINYCHEF_SANITIZE=ON >/dev/null
cmake --build "$BUILD" --target tinychef_monkey tinychef
export ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$ROOT/.ci/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
each=$(((EVENTS + JOBS - 1) / JOBS))
pids=()
for ((j = 0; j < JOBS; j++)); do
  seed=$(od -An -N8 -tu8 /dev/urandom | tr -d ' ')
  "$BUILD/tools/monkey/tinychef_monkey" --seed "$seed" --events "$each" --quiet &
  pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
exit $failed
