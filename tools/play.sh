#!/usr/bin/env bash
# Installs what is missing, builds, and starts a game (zank by default;
# "tools/play.sh kestrin" for the tile game).  Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target zank kestrin
game=zank
if [ "${1:-}" = zank ] || [ "${1:-}" = kestrin ]; then game=$1; shift; fi
exec "./build/$game" "$@"
