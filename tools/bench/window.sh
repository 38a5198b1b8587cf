#!/usr/bin/env bash
# The game in a real window (Xvfb, Mesa's software GL, a Release build) against a bare SDL2
# program: start-up pairs at 1280x720 and at the window's natural size on a 1920x1080
# screen, then each recipe's full playthrough played in the window with every present
# timed and the peak memory read, against the floor program drawing frames at that size.
#   tools/bench/window.sh            everything (about fifteen minutes)
#   RUNS=5 PLAYS=burger tools/bench/window.sh      fewer pairs, one playthrough
#   PLAYS= tools/bench/window.sh                   the start-up pairs alone
#   PLAY_SIZES="1920x1080 1280x720"                playthroughs at several window sizes
# The measuring kit (floor programs, timing library, pair.py) is read from TC_PERF_SRC,
# by default ../shared/perf beside the project. Compare figures from one run only.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
kit_src() {  # beside this checkout, or beside the main checkout of a git worktree
  local common
  common=$(git -C "$ROOT" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
  for d in "${TC_PERF_SRC:-}" "$ROOT/../shared/perf" "${common:+$common/../../shared/perf}"; do
    [ -n "$d" ] && [ -f "$d/build.sh" ] && { (cd "$d" && pwd); return; }
  done
  echo "window.sh: no measuring kit (set TC_PERF_SRC to the folder holding build.sh)" >&2
  exit 1
}
KIT_SRC=$(kit_src)
BUILD=${TINYCHEF_BENCH_BUILD:-$ROOT/build-bench}
RUNS=${RUNS:-9}
PLAYS=${PLAYS-burger pizza hotdog}
PLAY_SIZES=${PLAY_SIZES:-1920x1080}
source "$ROOT/scripts/deps.sh"
tc_install_missing xvfb libgl1-mesa-dri python3 coreutils gcc

cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTINYCHEF_TESTS=OFF >/dev/null
cmake --build "$BUILD" --target tinychef >/dev/null
KIT=$(bash "$KIT_SRC/build.sh" "$BUILD/perf")
GAME=$BUILD/tinychef

# A display of our own: others may be running Xvfb on this machine too.
display=120
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy TC_PERF="$KIT" TC_PERF_SRC="$KIT_SRC"

echo "== start-up: exec to first frame, game against the one-frame floor ($RUNS pairs)"
# Preferences of their own: no window kept by another run, and the pictures the game keeps
# between starts are those of this size (the first, warming run of each size keeps them).
prefs=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$prefs"' EXIT
for size in 1280x720 natural; do
  args=()
  [ "$size" = natural ] || args=(--size "$size")
  echo "-- $size"
  python3 "$KIT_SRC/pair.py" -n "$RUNS" "${args[@]}" -- "$KIT/t0exec" "$GAME" \
    --content "$ROOT/content" --data-dir "$prefs"
done

floor_peak() {  # peak RSS in MiB of the floor drawing frames for four seconds at W H
  local events
  events=$(mktemp)
  LD_PRELOAD="$KIT/present-shim.so" SHIM_EXIT_AFTER_SEC=4 SHIM_EVENTS="$events" \
    "$KIT/sdl-floor-loop" "$1" "$2" 1 >/dev/null 2>&1 || true
  awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "$events"
  rm -f "$events"
}

status=0
[ -n "$PLAYS" ] || PLAY_SIZES=""
for size in $PLAY_SIZES; do
  w=${size%x*} h=${size#*x}
  floor=$(floor_peak "$w" "$h")
  echo "== playthroughs in a ${w}x${h} window (floor drawing frames: peak $floor MiB)"
  for recipe in $PLAYS; do
    line=$(python3 "$ROOT/tools/bench/window_play.py" "$KIT" "$GAME" \
      "$ROOT/content/playthroughs/${recipe}_full.play" "$w" "$h") || status=1
    peak=$(sed -n 's/.*peak *\([0-9.]*\) MiB.*/\1/p' <<<"$line")
    echo "$line  over the floor +$(awk -v p="$peak" -v f="$floor" 'BEGIN {printf "%.1f", p - f}') MiB"
  done
done
exit "$status"
