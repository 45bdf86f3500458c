#!/usr/bin/env bash
# Measures the tile solitaire's screen: CPU use while the board sits idle
# with the clock running (in a window, under a private Xvfb unless DISPLAY
# is set), the time from start to the first screen, and peak memory.
#
#   bash tools/kestrin_measure.sh [BUILD_DIR]     (default: build)
#
# The speed of Run Tile Completion on the board is bench/kestrin_board.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
exe="$(pwd)/${1:-build}/kestrin"
[ -x "$exe" ] || { echo "kestrin_measure: build kestrin first ($exe)" >&2; exit 2; }
work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb"
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    Xvfb :96 -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:96
    sleep 1
fi
cd "$work"

# Idle: the title box's OK at 3 s, the first game dealt, then 15 s of the
# clock ticking over an untouched board.
echo "3000 click left 390 193" >idle.txt
"$exe" --here --script idle.txt >/dev/null 2>&1 &
pid=$!
sleep 9
a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 15
b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
# (A program started in the background of a script ignores SIGINT.)
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
echo "idle with the clock, in a window, 15 s: $(echo "scale=2; 100 * ($b - $a) / ($hz * 15)" | bc) % of one core"
echo "peak memory, in a window: $((hwm / 1024)) MB"

# To the first screen: the script ends the program at the first look at
# its input, once the title box is drawn.
echo "0 quit" >quit.txt
for mode in "" --headless; do
    best=
    for _ in 1 2 3; do
        rm -f KESTRIN.*
        /usr/bin/time -o time.txt -f "%e %M" "$exe" --here $mode --script quit.txt >/dev/null 2>&1
        t=$(tail -1 time.txt)
        if [ -z "$best" ] || [ "$(echo "${t% *} < ${best% *}" | bc)" = 1 ]; then
            best=$t
        fi
    done
    echo "start to the title box${mode:+ ($mode)}: ${best% *} s, peak memory $(( ${best#* } / 1024 )) MB"
done
