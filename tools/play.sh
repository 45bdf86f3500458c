#!/usr/bin/env bash
# Installs what is missing, builds, and starts a game (zank by default;
# "tools/play.sh kestrin" for the tile game).  Extra arguments go to the game.
#
# The games keep their settings, logs and saved games in the per-user data
# folder, $XDG_DATA_HOME/zank-kestrin (by default ~/.local/share/zank-kestrin),
# which they create on first use and into which they copy the card game's
# documentation file "Zank.Doc" (from share/zank-kestrin in the build folder);
# "tools/play.sh zank --here" keeps them in the current folder instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target zank kestrin
game=zank
if [ "${1:-}" = zank ] || [ "${1:-}" = kestrin ]; then game=$1; shift; fi

exec "$top/build/$game" "$@"
