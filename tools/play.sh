#!/usr/bin/env bash
# Installs what is missing, builds, and starts a game (zank by default;
# "tools/play.sh kestrin" for the tile game).  Extra arguments go to the game.
#
# The games keep their settings, logs and saved games in the current
# directory, so they run in a per-user data folder: $XDG_DATA_HOME/zank-kestrin
# (by default ~/.local/share/zank-kestrin), created on first use, with the card
# game's documentation file "Zank.Doc" copied there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target zank kestrin
game=zank
if [ "${1:-}" = zank ] || [ "${1:-}" = kestrin ]; then game=$1; shift; fi

# A relative XDG_DATA_HOME is ignored, as the base directory rules say.
base=${XDG_DATA_HOME:-}
case "$base" in /*) ;; *) base="$HOME/.local/share" ;; esac
data="$base/zank-kestrin"
mkdir -p -- "$data"
# The shipped text replaces an older copy, never a newer one.
if [ -f zank/Zank.Doc ]; then cp -u -- zank/Zank.Doc "$data/Zank.Doc"; fi
cd -- "$data"
exec "$top/build/$game" "$@"
