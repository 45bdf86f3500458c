#!/usr/bin/env bash
# Regenerates every picture: the generators write the text sources (*.pic),
# pack_pictures turns each into a header of packed blocks, and
# picture_sheets draws the contact sheets under docs/pictures/, make_icons
# the desktop icons under packaging/icons/.
#   bash tools/pictures/regenerate.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
python3 tools/pictures/cards.py zank/screen/cards.pic
python3 tools/pictures/tiles.py kestrin/screen/tiles.pic
python3 tools/pictures/buttons.py .
cmake --build "$build" --target pack_pictures >/dev/null
pack() { "$build/pack_pictures" "$1" "$2" "$3"; }
pack zank/screen/cards.pic zank/screen/cards_data.hpp zank::pictures
pack zank/screen/page_buttons.pic zank/screen/page_buttons_data.hpp zank::pictures
pack kestrin/screen/tiles.pic kestrin/screen/tiles_data.hpp kestrin::pictures
pack kestrin/screen/buttons.pic kestrin/screen/buttons_data.hpp kestrin::pictures
pack toolkit/buttons.pic toolkit/buttons_data.hpp toolkit::pictures
if cmake --build "$build" --target picture_sheets >/dev/null 2>&1; then
  mkdir -p docs/pictures
  "$build/picture_sheets" docs/pictures
fi
cmake --build "$build" --target make_icons >/dev/null
"$build/make_icons" packaging/icons
