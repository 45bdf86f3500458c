#!/usr/bin/env bash
# Writes the card table's pictures in docs/screens/ from the scripted runs in
# tools/zank_screens/ (headless; the settings of a first run, music off).
#
#   bash tools/zank_screens.sh [BUILD_DIR]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe="${1:-$top/build}/zank"
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
cd -- "$work"
"$exe" --here --headless --script "$top/tools/zank_screens/colour.txt" --snapshot zank-quit.png /NOMUSIC
rm -f zank.usr
"$exe" --here --headless --script "$top/tools/zank_screens/options.txt" --pace normal /NOMUSIC
rm -f zank.usr
"$exe" --here --headless /HGC --script "$top/tools/zank_screens/monochrome.txt" /NOMUSIC
rm -f zank-mono-title.png
mkdir -p "$top/docs/screens"
cp -- zank-*.png "$top/docs/screens/"
ls "$top/docs/screens"/zank-*.png
