#!/usr/bin/env bash
# The smallest --arena with which each game plays through: every scenario
# (the scripts under tools/min_arena/ and, for the card game, those of its
# end-to-end tests) runs headless on both screens (/EGA, /HGC) at a size,
# and a size works when all of them end normally (exit code 0; a game short of memory ends in its memory
# box with code 1).  Bisects to 1 KB between the library's least arena and
# 1 MB and prints the figure per game.
#
#   bash tools/min_arena.sh [BUILD_DIR]      (default: build)
#
# The programs refuse sizes below the figures they were built with, so a
# figure equal to that refusal says only that the game still plays there;
# set the game's kSmallestArenaBytes to 0 and rebuild to measure afresh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d "/tmp/min_arena_$$_XXXX")
trap 'rm -rf "$work"' EXIT

# plays GAME SIZE: 0 when every scenario of the game ends normally.
plays() {
  local game=$1 size=$2 script dir extra code
  local scripts=()
  if [ "$game" = zank ]; then
    scripts=("$root"/tools/min_arena/zank_*.txt "$root"/tests/e2e/zank_scripts/*.txt)
  else
    scripts=("$root"/tools/min_arena/kestrin*.txt)
  fi
  for screen in /EGA /HGC; do
    for script in "${scripts[@]}"; do
      dir="$work/$game-$size-$(basename "$script" .txt)"
      mkdir -p "$dir"
      extra=()
      [ "$game" = zank ] && extra=(--printer "$dir/printout.txt")
      code=0
      (cd "$dir" && timeout 600 "$build/$game" --headless $screen --arena "$size" "${extra[@]}" --script "$script" \
        >"$dir/out" 2>"$dir/err") || code=$?
      rm -rf "$dir"
      if [ "$code" -ne 0 ]; then
        echo "  $size bytes: $(basename "$script") $screen ended with $code" >&2
        return 1
      fi
    done
  done
  return 0
}

for game in zank kestrin; do
  low=136504 high=$((1024 * 1024))
  plays "$game" "$high" || { echo "$game: does not play even with $high bytes" >&2; exit 1; }
  while [ $((high - low)) -gt 1024 ]; do
    mid=$(((low + high) / 2))
    if plays "$game" "$mid"; then high=$mid; else low=$mid; fi
  done
  echo "$game: plays through with --arena $high (not with $low)"
done
