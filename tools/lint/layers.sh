#!/usr/bin/env bash
# Includes run one way: platform <- frame <- behaviours <- recipes <- game. A file may
# include its own layer and those below it; platform/core never includes platform/sdl, and
# only platform/sdl includes SDL. Prints every include against the grain and fails on one.
set -euo pipefail
SRC=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../../src" && pwd)}
rank() {
  case $1 in
    platform) echo 0 ;; frame) echo 1 ;; behaviours) echo 2 ;; recipes) echo 3 ;; game) echo 4 ;;
    *) echo 5 ;;
  esac
}
bad=0
while IFS= read -r -d '' file; do
  rel=${file#"$SRC"/}
  layer=${rel%%/*}
  [ "$rel" = main.cpp ] && continue
  while IFS= read -r inc; do
    target=${inc%%/*}
    if [ "$(rank "$target")" -gt "$(rank "$layer")" ]; then
      echo "$rel includes $inc (a higher layer)"
      bad=1
    fi
    if [[ $rel == platform/core/* && $inc == platform/sdl/* ]]; then
      echo "$rel includes $inc (the core stays free of SDL)"
      bad=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  if [[ $rel != platform/sdl/* ]] && grep -q '^#include <SDL' "$file"; then
    echo "$rel includes SDL (only platform/sdl may)"
    bad=1
  fi
done < <(find "$SRC" -name '*.cpp' -print0 -o -name '*.h' -print0)
exit $bad
