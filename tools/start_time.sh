#!/usr/bin/env bash
# Wall time of a whole command-line run against /bin/true, run side by side
# (one of each in turn, so that a change in the machine's load touches both):
# the median of RUNS runs each (default 20) and their ratio.
#
#   bash tools/start_time.sh [RUNS] [PROGRAM [ARGUMENTS...]]
#
# Default: build/zank --play 1, whose output is thrown away.  With hyperfine
# installed it does the timing (-N: no shell between); otherwise a loop does.
# Also printed: the shared objects the command loads (LD_DEBUG=libs).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=20
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then runs=$1; shift; fi
if [ $# -eq 0 ]; then set -- "$top/build/zank" --play 1; fi
[ -x "$1" ] || { echo "start_time: no program $1" >&2; exit 2; }

loaded=$(LD_DEBUG=libs "$@" 2>&1 >/dev/null | grep -c "calling init:" || true)
echo "$*: loads $loaded shared objects"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if command -v hyperfine >/dev/null; then
    hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$work/t.json" \
        /bin/true "$(printf '%q ' "$@")" >/dev/null
    python3 - "$work/t.json" <<'EOF'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
base, cmd = r[0]["median"], r[1]["median"]
print(f"/bin/true: {base * 1000:.2f} ms   command: {cmd * 1000:.2f} ms   ratio {cmd / base:.2f} (medians of {len(r[0]['times'])}, hyperfine)")
EOF
else
    python3 - "$runs" "$@" <<'EOF'
import statistics, subprocess, sys, time
runs, cmd = int(sys.argv[1]), sys.argv[2:]
def once(argv):
    t = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - t
for _ in range(3):
    once(["/bin/true"]), once(cmd)
base, own = [], []
for _ in range(runs):
    base.append(once(["/bin/true"]))
    own.append(once(cmd))
b, c = statistics.median(base), statistics.median(own)
print(f"/bin/true: {b * 1000:.2f} ms   command: {c * 1000:.2f} ms   ratio {c / b:.2f} (medians of {runs}, side by side)")
EOF
fi
