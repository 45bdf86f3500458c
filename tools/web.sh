#!/usr/bin/env bash
# Builds both games for the browser with Emscripten (Debian's package; no
# downloads): build-web/site/ then holds index.html, zank.html, kestrin.html
# and their .js, .wasm and .data files, ready for any static web server.
# JOBS=N sets the number of parallel jobs (default: every core, nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh --web
jobs=${JOBS:-$(nproc)}
# Emscripten's JavaScript tools need Debian's node modules (acorn), which a
# Node.js from outside Debian does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DZK_TESTS=OFF -DZK_BENCH=OFF >/dev/null
cmake --build build-web -j"$jobs" --target zank kestrin

site=build-web/site
rm -rf "$site"
mkdir -p "$site"
cp build-web/index.html "$site/"
for game in zank kestrin; do
  for ext in html js wasm data; do
    if [ -f "build-web/$game.$ext" ]; then cp "build-web/$game.$ext" "$site/"; fi
  done
done
echo "Built $site; serve it with: python3 -m http.server 8000 --bind 127.0.0.1 --directory $site"
echo "and open http://127.0.0.1:8000/"
