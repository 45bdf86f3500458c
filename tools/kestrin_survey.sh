#!/usr/bin/env bash
# The exact solver over a range of dealt games, as a process: the survey's
# summary (counts, limits, solve-time percentiles) with its wall time and
# processor time, on one thread and on four.
#
#   bash tools/kestrin_survey.sh [BUILD_DIR] [FIRST] [LAST] [SWITCHES...]
#
# Defaults: build, games 0 to 9999, --limit 1.  Extra switches (--nodes N,
# --limit S) go to every run.  The speed of single games is
# bench/kestrin_exact_solver.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
exe="$(pwd)/${1:-build}/kestrin"
first=${2:-0}
last=${3:-9999}
shift $(( $# < 3 ? $# : 3 ))
[ -x "$exe" ] || { echo "kestrin_survey: build kestrin first ($exe)" >&2; exit 2; }
switches=("$@")
[ ${#switches[@]} -eq 0 ] && switches=(--limit 1)
times=$(mktemp)
trap 'rm -f "$times"' EXIT
for jobs in 1 4; do
    echo "== kestrin --survey $first $last --jobs $jobs ${switches[*]}"
    /usr/bin/time -o "$times" -f "%e %U %S" "$exe" --survey "$first" "$last" --jobs "$jobs" "${switches[@]}"
    read -r wall user sys <"$times"
    echo "wall $wall s, processor $(echo "$user + $sys" | bc) s"
done
