#!/bin/sh
# The monkey against a scene with a fault: it must fail, name its seed, and leave a
# playtest that fails the same way when replayed.
set -u
monkey=$1 game=$2 content=$3 out=$4
rm -rf "$out" && mkdir -p "$out"
if "$monkey" --seed 7 --events 20000 --scenes MainMenu --content "$content" --out "$out" \
    --quiet >"$out/log" 2>&1; then
  echo "the monkey passed a scene with a fault"; cat "$out/log"; exit 1
fi
grep -q "seed 7" "$out/log" || { echo "no seed named"; cat "$out/log"; exit 1; }
play=$(ls "$out"/monkey-7-*.play 2>/dev/null | head -n 1)
[ -n "$play" ] || { echo "no playtest written"; cat "$out/log"; exit 1; }
if "$game" --headless --play "$play" --content "$content" >"$out/replay" 2>&1; then
  echo "the playtest passes"; cat "$play"; exit 1
fi
grep -q '"Nowhere" is not in the build' "$out/replay" ||
  { echo "it fails otherwise"; cat "$out/replay"; exit 1; }
echo "found, and replayed in $(grep -vc '^#' "$play") lines"
