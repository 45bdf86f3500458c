#!/usr/bin/env bash
# Checks that the generated data in the repository is what the generators
# make from their sources today: the pictures (text sources and packed
# headers), the desktop icons, the tunes, the seven bitmap fonts and the
# TRIP font.  Each file
# that differs is named; the exit code is then 1.
#   bash tools/check_generated.sh [BUILD_DIR]
# Needs python3, FreeType and the source fonts (tools/deps.sh --ci installs
# them) and a configured build directory for pack_pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0
same() {
  if ! cmp -s "$1" "$2"; then
    echo "generated data differs from its source: $2 (regenerate it)"
    fail=1
  fi
}

# Pictures: the generators write the text sources, pack_pictures the headers.
mkdir -p "$tmp/zank/screen" "$tmp/kestrin/screen" "$tmp/toolkit"
python3 tools/pictures/cards.py "$tmp/zank/screen/cards.pic"
python3 tools/pictures/tiles.py "$tmp/kestrin/screen/tiles.pic"
python3 tools/pictures/buttons.py "$tmp"
cmake --build "$build" --target pack_pictures >/dev/null
while read -r pic header space; do
  same "$tmp/$pic" "$pic"
  "$build/pack_pictures" "$pic" "$tmp/$header" "$space" >/dev/null
  same "$tmp/$header" "$header"
done <<'LIST'
zank/screen/cards.pic zank/screen/cards_data.hpp zank::pictures
zank/screen/page_buttons.pic zank/screen/page_buttons_data.hpp zank::pictures
kestrin/screen/tiles.pic kestrin/screen/tiles_data.hpp kestrin::pictures
kestrin/screen/buttons.pic kestrin/screen/buttons_data.hpp kestrin::pictures
toolkit/buttons.pic toolkit/buttons_data.hpp toolkit::pictures
LIST

# The desktop icons, drawn from the packed pictures.
cmake --build "$build" --target make_icons >/dev/null
mkdir -p "$tmp/icons"
"$build/make_icons" "$tmp/icons"
for f in "$tmp"/icons/*.png; do
  same "$f" "packaging/icons/$(basename "$f")"
done
[ "$(ls packaging/icons | wc -l)" -eq "$(ls "$tmp/icons" | wc -l)" ] || { echo "packaging/icons holds other files"; fail=1; }

# Tunes.
python3 tools/encode_tunes.py "$tmp/tune_data.cpp" >/dev/null
same "$tmp/tune_data.cpp" sound/tune_data.cpp

# Bitmap fonts, written under a copy of the source root.
g++ -std=c++20 -O2 tools/make_bitmap_fonts.cpp -o "$tmp/make_bitmap_fonts" $(pkg-config --cflags --libs freetype2 libpng)
mkdir -p "$tmp/root/tools/fonts" "$tmp/root/graphics"
cp tools/fonts/corrections.txt "$tmp/root/tools/fonts/"
"$tmp/make_bitmap_fonts" "$tmp/root" >/dev/null
for f in graphics/font_*.cpp; do
  same "$tmp/root/$f" "$f"
done

# The TRIP stroked font.
g++ -std=c++20 -O2 tools/make_trip_font.cpp -o "$tmp/make_trip_font"
"$tmp/make_trip_font" /usr/share/hershey-fonts/rowmant.jhf "$tmp/trip_font_data.cpp" >/dev/null
same "$tmp/trip_font_data.cpp" graphics/trip_font_data.cpp

if [ "$fail" -eq 0 ]; then
  echo "generated data: every file is what its generator makes"
fi
exit "$fail"
