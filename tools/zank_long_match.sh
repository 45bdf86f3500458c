#!/usr/bin/env bash
# Memory of the card game over a long AUTO match, headless: game 777771 is
# chosen through the game number prompt and AUTO plays on for about DEALS
# deals (default 1000; about 16.4 s of virtual time each, countdown included),
# in an empty folder with the settings of a first run and the game log on
# (sound and music on, as a player starts).  Prints the deals
# logged, the resident size after the first deal and at the end (sampled from
# /proc), the peak resident size (/usr/bin/time %M), and the wall and processor
# time.  Arguments after DEALS go to the program, e.g. an arena size:
#
#   bash tools/zank_long_match.sh [DEALS] [ZANK_SWITCHES...]
#   bash tools/zank_long_match.sh 1000 --arena 4M
#
# ZANK=path picks another build of the program (default build/zank).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
exe=${ZANK:-$top/build/zank}
deals=${1:-1000}
shift || true
[ -x "$exe" ] || { echo "zank_long_match: no program $exe" >&2; exit 2; }
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")

work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
cd -- "$work"

# Settings record (125 bytes) as a first run writes it, with the game log on.
python3 - <<'EOF'
names = ["ROSALIND ORR", "GARRETT ORR", "LUCINDA ORR", "PC USER"]
record = bytearray(125)
for i, name in enumerate(names):
    record[i * 27] = len(name)
    record[i * 27 + 1:i * 27 + 1 + len(name)] = name.encode()
record[111] = 1                  # seat 4 is the user's
record[112:118] = bytes([50, 0, 50, 0, 50, 0])  # mouse speeds and threshold
record[118] = 1                  # sound on
record[119] = 1                  # tempo divisor
record[121] = 100                # goal
record[123] = 1                  # game log on
record[124] = 1                  # music on
open("zank.usr", "wb").write(bytes(record))
EOF

end_ms=$((12000 + deals * 16400))
cat > match.txt <<EOF
# The title window's OK, then game 777771 through the game number prompt.
600 click left 478 270
6000 click left 570 311
6500 key 7
+100 key 7
+100 key 7
+100 key 7
+100 key 7
+100 key 1
+100 key Enter
+5000 key F1
# A click stops AUTO; then the window closes.
$end_ms click left 300 60
+1000 quit
EOF

/usr/bin/time -f '%M %e %U %S' -o time.txt "$exe" --here --headless --script match.txt "$@" >/dev/null &
pid=$!
first=
last=
# The timed program is the child of /usr/bin/time.
while kill -0 "$pid" 2>/dev/null; do
  child=$(pgrep -P "$pid" 2>/dev/null | head -1 || true)
  if [ -n "$child" ] && [ -r "/proc/$child/status" ]; then
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$child/status" 2>/dev/null || true)
    if [ -n "$rss" ]; then
      last=$rss
      if [ -z "$first" ] && [ -f ZANK.LOG ]; then first=$rss; fi
    fi
  fi
  sleep 0.5
done
wait "$pid" || { echo "zank_long_match: the program failed" >&2; exit 1; }
read -r peak wall user sys < time.txt
logged=$(grep -c '^Game Number' ZANK.LOG || true)
echo "deals logged:           $logged"
echo "resident after deal 1:  ${first:-?} KB"
echo "resident at the end:    ${last:-?} KB"
echo "peak resident:          $peak KB"
echo "wall time:              $wall s (processor: $user s user, $sys s system)"
