#!/usr/bin/env bash
# The browser tests: builds the site (tools/web.sh), installs playwright-core
# as package-lock.json pins it (npm ci), and runs tests/web/*.test.mjs with
# Node's test runner against Debian's Chromium, headless.  The native build
# (build/, or ZK_NATIVE_BUILD) runs the same input headless for the pictures
# the browser's canvas must show.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash tools/web.sh
native=${ZK_NATIVE_BUILD:-build}
if [ ! -x "$native/zank" ] || [ ! -x "$native/kestrin" ]; then
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$native" -j"${JOBS:-$(nproc)}" --target zank kestrin
fi
if ! command -v npm >/dev/null || ! command -v node >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq nodejs npm
fi
native=$(cd "$native" && pwd)
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
cd tests/web
# One test file at a time, each with its browser (Node.js 18, Debian 12's,
# runs the files one by one anyway and knows no such switch).
serial=()
if node -e 'process.exit(+process.versions.node.split(".")[0] >= 20 ? 0 : 1)'; then serial=(--test-concurrency=1); fi
ZK_NATIVE_BUILD=$native node --test "${serial[@]}" ./*.test.mjs
