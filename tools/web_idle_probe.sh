#!/usr/bin/env bash
# Where the idle pages' CPU goes (tools/web/idle_probe.mjs): for each idle
# state of tools/web_measure.sh, the CPU of each kind of browser process and
# what the page did a second (wake-ups, pictures presented, canvas pixels
# drawn, audio buffers, the audio output's rests and wakes).
#   IDLE_SETTLE=S (default 20), IDLE_SECONDS=S (default 20), ONLY_CASE=TEXT
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/site/zank.wasm ] || bash tools/web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
NODE_PATH=$PWD/tests/web/node_modules node tools/web/idle_probe.mjs
