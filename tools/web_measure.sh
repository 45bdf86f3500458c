#!/usr/bin/env bash
# Measures the browser build (tools/web/measure.mjs): each game's download
# (uncompressed, gzip, brotli), the time from opening a page to its first
# frame and the CPU use of idle pages in headless Chromium beside an empty
# page with a canvas, a whole AUTO card deal in the page against the native
# program in a window (under a private Xvfb on a free display, the program
# stopped before it), and the tile search in V8 against the native program.
# Builds what is missing first; takes about ten minutes.
#   ONLY_IDLE=1     the idle pages alone (IDLE_SETTLE=S seconds before each
#                   sample, default 30; IDLE_SECONDS=S sampled, default 20)
#   ONLY_AUTO=1     the AUTO deal and the tile search alone
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/site/zank.wasm ] || bash tools/web.sh
if [ ! -x build/zank ] || [ ! -x build/kestrin ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"${JOBS:-$(nproc)}" --target zank kestrin
fi
command -v Xvfb >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq xvfb
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
NODE_PATH=$PWD/tests/web/node_modules node tools/web/measure.mjs
