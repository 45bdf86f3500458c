#!/usr/bin/env bash
# Time from a game's start to the first picture in its window (the first
# frame presented that is not all black), under a private Xvfb: the median
# and the fastest of RUNS runs of each command, and the median processor
# time of the main thread by then (which a busy machine changes less; work
# on other threads is not in the way of the picture), every run in an empty
# folder (a first start: no settings yet).
#
#   bash tools/first_frame.sh [RUNS] [-- PROGRAM [ARGUMENTS...]]...
#
# Without commands: build/zank /NOMUSIC, build/zank and build/kestrin.
# A probe preloaded into the program (tools/first_frame_probe.cpp) notes the
# presentation and ends the program there; the clock starts just before the
# program is started (a millisecond or two of starting `timeout` included).
# XVFB_DISPLAY=N chooses the private server's number (default 97); the
# screen is 1920 x 1080.  FIRST_FRAME_ALL=1 lists every presentation of one
# run of each command instead.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=10
if [ $# -gt 0 ] && [ "$1" != -- ]; then runs=$1; shift; fi
commands=()
if [ $# -eq 0 ]; then
    commands=("$top/build/zank /NOMUSIC" "$top/build/zank" "$top/build/kestrin")
else
    while [ $# -gt 0 ]; do
        [ "$1" = -- ] || { echo "first_frame: commands follow --" >&2; exit 2; }
        shift
        cmd=()
        while [ $# -gt 0 ] && [ "$1" != -- ]; do cmd+=("$1"); shift; done
        [ ${#cmd[@]} -gt 0 ] || { echo "first_frame: an empty command" >&2; exit 2; }
        [[ ${cmd[0]} = /* ]] || cmd[0]="$(pwd)/${cmd[0]}"
        commands+=("${cmd[*]}")
    done
fi

work=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
g++ -std=c++20 -O2 -shared -fPIC $(pkg-config --cflags sdl2) "$top/tools/first_frame_probe.cpp" \
    -o "$work/probe.so" -ldl
display=${XVFB_DISPLAY:-97}
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display"

median() { sort -n | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for command in "${commands[@]}"; do
    read -r -a cmd <<<"$command"
    [ -x "${cmd[0]}" ] || { echo "first_frame: no program ${cmd[0]}" >&2; exit 2; }
    times=()
    cpus=()
    n=$runs
    if [ -n "${FIRST_FRAME_ALL:-}" ]; then n=1; fi
    for _ in $(seq "$n"); do
        run="$work/run"
        rm -rf "$run" && mkdir "$run"
        rm -f "$work/out.txt"
        (
            cd "$run"
            export LD_PRELOAD="$work/probe.so" FIRST_FRAME_OUT="$work/out.txt"
            export FIRST_FRAME_T0_NS=$(date +%s%N)
            exec timeout 20 "${cmd[@]}"
        ) >/dev/null 2>&1 || true
        if [ -n "${FIRST_FRAME_ALL:-}" ]; then
            echo "$command:"
            cat "$work/out.txt" 2>/dev/null || echo "  (nothing presented)"
            continue
        fi
        [ -s "$work/out.txt" ] || { echo "first_frame: $command showed no picture in 20 s" >&2; exit 1; }
        read -r wall cpu <"$work/out.txt"
        times+=("$wall")
        cpus+=("$cpu")
    done
    if [ -z "${FIRST_FRAME_ALL:-}" ]; then
        med=$(printf '%s\n' "${times[@]}" | median)
        best=$(printf '%s\n' "${times[@]}" | sort -n | head -1)
        cpu=$(printf '%s\n' "${cpus[@]}" | median)
        echo "$command: first picture after ${med} s (median of $runs; fastest ${best} s), ${cpu} s of the main thread's processor time"
    fi
done
