#!/usr/bin/env bash
# Small files with one job each: no source file of the game or its tools (tests aside) over
# 500 lines. Function length is clang-tidy's to check (readability-function-size, scripts/lint).
# Prints every file over the limit and fails on one.
set -euo pipefail
ROOT=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
LIMIT=${LIMIT:-500}
bad=0
while IFS= read -r -d '' file; do
  lines=$(wc -l <"$file")
  if ((lines > LIMIT)); then
    echo "${file#"$ROOT"/}: $lines lines (at most $LIMIT; split it along its seams)"
    bad=1
  fi
done < <(find "$ROOT/src" "$ROOT/tools" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \
  -o -name '*.sh' -o -name '*.py' -o -name '*.js' -o -name '*.mjs' \) -print0)
exit $bad
