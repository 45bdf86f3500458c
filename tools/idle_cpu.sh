#!/usr/bin/env bash
# Measures the CPU use of a program idling in the event loop: builds
# tools/idle_cpu.cpp against the libraries of build/, starts it under the
# display given (default: a private Xvfb on :98), skips the start-up and
# samples its CPU time over SECONDS (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
out=build/idle_cpu
g++ -std=c++20 -O2 -I. tools/idle_cpu.cpp -o "$out" build/libzk_toolkit.a build/libzk_graphics.a \
  build/libzk_vmem.a build/libzk_platform.a build/libzk_base.a $(pkg-config --libs sdl2) -lpng
if [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  Xvfb :98 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb' EXIT
  export DISPLAY=:98
  sleep 1
fi
"$out" 2>/dev/null &
pid=$!
sleep 4
a=$(awk '{print $14 + $15}' /proc/$pid/stat)
sleep "$seconds"
b=$(awk '{print $14 + $15}' /proc/$pid/stat)
kill -INT $pid
wait $pid || true
hz=$(getconf CLK_TCK)
echo "idle CPU over ${seconds} s: $(echo "scale=2; 100 * ($b - $a) / ($hz * $seconds)" | bc) % of one core"
