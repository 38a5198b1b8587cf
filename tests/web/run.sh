#!/usr/bin/env bash
# The web build's checks, as CI runs them (scripts/test --web): builds the page and the node
# build (scripts/web), plays the three recipe playthroughs on WebAssembly under node, then
# drives the page in Debian's chromium (browser_test.mjs) served on 127.0.0.1.
# Screenshots and the browser's timings land in build-web/shots.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
OUT=${TINYCHEF_WEB_DIR:-$ROOT/build-web}
source "$ROOT/scripts/deps.sh"
tc_install_missing chromium nodejs
# Debian's npm; a node that brings its own npm needs none.
command -v npm >/dev/null || tc_install_missing npm
"$ROOT/scripts/web"

SHOTS=$OUT/shots
rm -rf "$SHOTS"
mkdir -p "$SHOTS"

# The recipe playthroughs, side by side, each with fresh preferences of its own.
pids=()
names=()
for play in "$ROOT"/content/playthroughs/*_full.play; do
  name=$(basename "$play" .play)
  mkdir -p "$SHOTS/$name/data"
  (cd "$SHOTS/$name" && node --no-experimental-fetch "$OUT/node/tinychef.js" --headless \
    --play "$play" --content "$ROOT/content" --data-dir "$SHOTS/$name/data" >"$SHOTS/$name.log" 2>&1) &
  pids+=($!)
  names+=("$name")
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    tail -n 1 "$SHOTS/${names[$i]}.log"
  else
    failed=1
    echo "web playthrough ${names[$i]} failed:" >&2
    tail -n 30 "$SHOTS/${names[$i]}.log" >&2
  fi
done
((failed == 0))

# puppeteer-core, at the version the lock file names, beside the test.
(cd "$ROOT/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)

node "$ROOT/tools/web/serve.mjs" "$OUT/dist" 0 >"$SHOTS/serve.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's/^serving \(http[^ ]*\)$/\1/p' "$SHOTS/serve.log")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "the page server did not start" >&2; cat "$SHOTS/serve.log" >&2; exit 1; }
node "$ROOT/tests/web/browser_test.mjs" "$url" "$OUT/dist" "$SHOTS/browser"
