#!/usr/bin/env bash
# Measures the CPU use of a program idling in the event loop, under the
# display given (default: a private Xvfb on :98): skips the start-up and
# samples its CPU time over SECONDS (default 20).
#
#   bash tools/idle_cpu.sh [SECONDS] [PROGRAM [ARGUMENTS...]]
#
# Without PROGRAM it builds tools/idle_cpu.cpp (one frame, a hover area and a
# once-a-second task) against the libraries of build/ and measures that;
# otherwise the program given, started in an empty temporary folder, e.g.
#   bash tools/idle_cpu.sh 20 build/kestrin /HGC
# (a --script FILE, named by its full path, may take it past its title box;
# SETTLE=S waits S seconds, default 4, before sampling).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
if [ $# -eq 0 ]; then
  out=build/idle_cpu
  g++ -std=c++20 -O2 -I. tools/idle_cpu.cpp -o "$out" build/libzk_toolkit.a build/libzk_graphics.a \
    build/libzk_vmem.a build/libzk_platform.a build/libzk_base.a -lpng \
    -Wl,--dynamic-list=cmake/window_exports.list  # the window module beside it calls back
  set -- "$(pwd)/$out"
else
  [ -x "$1" ] || { echo "idle_cpu: no program $1" >&2; exit 2; }
  # In that folder, not the per-user data folder (--here).
  set -- "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" --here "${@:2}"
fi
work=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb"; fi
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  Xvfb :98 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:98
  sleep 1
fi
(cd "$work" && exec "$@") >/dev/null 2>&1 &
pid=$!
sleep "${SETTLE:-4}"
a=$(awk '{print $14 + $15}' /proc/$pid/stat)
sleep "$seconds"
b=$(awk '{print $14 + $15}' /proc/$pid/stat)
# (A program started in the background of a script ignores SIGINT.)
kill -TERM $pid
wait $pid || true
hz=$(getconf CLK_TCK)
echo "idle CPU over ${seconds} s: $(echo "scale=2; 100 * ($b - $a) / ($hz * $seconds)" | bc) % of one core"
