#!/usr/bin/env bash
# Writes the pictures of the tile solitaire's screen, docs/screens/kestrin-*.png,
# from scripted headless runs of the real program.
#
#   bash tools/kestrin_screens.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
exe="$(pwd)/${1:-build}/kestrin"
out="$(pwd)/docs/screens"
[ -x "$exe" ] || { echo "kestrin_screens: build kestrin first ($exe)" >&2; exit 2; }
mkdir -p "$out"
# A folder of a fixed name: the file window shows its path in its title.
work="${TMPDIR:-/tmp}/kestrin-games"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT

# Runs kestrin on the script (standard input) in an empty folder.
run() {
    rm -rf "$work"/*
    cat >"$work/script.txt"
    (cd "$work" && "$exe" --here --headless "$@" --script script.txt >/dev/null)
}

# The same with one file in the folder that is not a saved game.
run_with_notes() {
    rm -rf "$work"/*
    printf 'Not a saved game.\n' >"$work/notes.sav"
    cat >"$work/script.txt"
    (cd "$work" && "$exe" --here --headless "$@" --script script.txt >/dev/null)
}

# The game number prompt: the entry emptied, the number typed, OK.
enter_game() {  # time number
    local t=$1 n=$2
    echo "$t click left 570 333"
    t=$((t + 600))
    for _ in $(seq 11); do echo "$t key Backspace"; t=$((t + 60)); done
    for d in $(echo "$n" | grep -o .); do echo "$t key $d"; t=$((t + 60)); done
    echo "$((t + 300)) click left 430 310"
}

# Menus: hovering over a title opens it; entry i's row is at 24 + 14 (i - 1).
{
    echo "300 snapshot $out/kestrin-title.png"
    echo "500 click left 390 193"
    enter_game 4000 25
    echo "8000 move 600 200"
    echo "8100 snapshot $out/kestrin-board.png"
    echo "8200 move 40 8"
    echo "8500 snapshot $out/kestrin-menu-kestrin.png"
    echo "8600 move 100 8"
    echo "8900 snapshot $out/kestrin-menu-file.png"
    echo "9000 move 150 8"
    echo "9300 snapshot $out/kestrin-menu-option.png"
    echo "9400 click left 600 200"
    echo "10000 move 600 200"
    # A selected tile (blinking: taken while it is hidden) and its tone.
    echo "10200 click left 326 180"
    echo "10350 snapshot $out/kestrin-selected.png"
    echo "10400 click left 600 200"
    # A blocked tile.
    echo "11000 click left 222 148"
    echo "11300 snapshot $out/kestrin-blocked.png"
    echo "11400 click left 600 200"
    # The hint: the first candidate pair blinks, the remove button is up.
    echo "12000 click left 462 280"
    echo "12150 snapshot $out/kestrin-hint.png"
    echo "12300 click left 600 200"
    # Split layers, then the alphabet set, then restack.
    echo "13000 move 150 8"
    echo "13300 click left 170 24"
    echo "14000 snapshot $out/kestrin-split.png"
    echo "14100 move 150 8"
    echo "14400 click left 170 80"
    echo "15000 move 150 8"
    echo "15300 click left 170 38"
    echo "16000 move 600 200"
    echo "16100 snapshot $out/kestrin-alphabet.png"
    echo "16200 quit"
} | run

# Run Tile Completion: the dialog, the search with its counter boxes, and on
# a game it clears, the congratulation box.
{
    echo "500 click left 390 193"
    enter_game 4000 7
    echo "8000 move 150 8"
    echo "8300 click left 170 52"
    echo "8800 snapshot $out/kestrin-completion-dialog.png"
    echo "8900 click left 352 205"
    echo "11000 snapshot $out/kestrin-search.png"
    echo "11100 key Space"
    echo "12000 quit"
} | run
{
    echo "500 click left 390 193"
    enter_game 4000 25
    # The prompt shows the number of the next game; OK leaves it.
    echo "8000 click left 570 333"
    echo "8700 snapshot $out/kestrin-prompt.png"
    echo "8800 click left 430 310"
    echo "9500 move 150 8"
    echo "9800 click left 170 52"
    echo "10300 click left 352 205"
    echo "16000 snapshot $out/kestrin-congratulation.png"
    echo "16100 quit"
} | run

# Saved games: the file window of "Save current Game", the file error box for
# a file that is not a saved game, and the forward play question of "Load
# Game".
save_game() {  # time: the file window, the name typed, OK
    local t=$1
    echo "$t move 100 8"
    echo "$((t + 300)) click left 120 66"
    echo "$((t + 1300)) click left 310 101"
    echo "$((t + 1400)) move 400 250"
    t=$((t + 1500))
    for c in m y g a m e; do echo "$t key $c"; t=$((t + 60)); done
    echo "$t key Enter"
}
{
    echo "500 click left 390 193"
    enter_game 4000 25
    # Three pairs of a line that clears game 25.
    echo "8000 click left 266 107"
    echo "8300 click left 266 164"
    echo "8600 click left 278 180"
    echo "8900 click left 326 180"
    echo "9200 click left 266 145"
    echo "9500 click left 294 180"
    save_game 10000
    echo "12200 snapshot $out/kestrin-file-window.png"
    echo "12300 click left 340 173"
    # A click ends the confirmation of the save.
    echo "12800 click left 600 200"
    # The save is confirmed for a moment; then saving over notes.sav (the
    # second row) is refused.
    echo "15000 move 100 8"
    echo "15300 click left 120 66"
    echo "16300 click left 180 116"
    echo "16600 click left 340 173"
    echo "17500 snapshot $out/kestrin-file-error.png"
    echo "17600 click left 352 205"
    # Loading mygame.sav (the first row) asks for forward play.
    echo "18500 move 100 8"
    echo "18800 click left 120 52"
    echo "19800 click left 180 104"
    echo "20100 click left 340 173"
    echo "24500 snapshot $out/kestrin-forward-play.png"
    echo "24600 click left 352 205"
    echo "26500 quit"
} | run_with_notes

# The name dialog with a name being typed.
{
    echo "500 click left 390 193"
    enter_game 4000 25
    echo "8000 move 100 8"
    echo "8300 click left 120 94"
    t=9800
    for _ in $(seq 6); do echo "$t key Backspace"; t=$((t + 60)); done
    for c in k e s t r; do echo "$t key $c"; t=$((t + 60)); done
    echo "$((t + 300)) snapshot $out/kestrin-name.png"
    echo "$((t + 400)) quit"
} | run

# The help pages, turned with NEXT.
{
    echo "500 click left 390 193"
    enter_game 4000 25
    echo "8000 move 40 8"
    echo "8300 click left 60 24"
    echo "9800 snapshot $out/kestrin-help-1.png"
    t=9900
    for page in 2 3 4 5; do
        echo "$t click left 581 320"
        echo "$((t + 700)) snapshot $out/kestrin-help-$page.png"
        t=$((t + 800))
    done
    echo "$t quit"
} | run

# The monochrome screen.
{
    echo "500 click left 390 193"
    enter_game 4000 25
    echo "9000 move 600 200"
    echo "9100 snapshot $out/kestrin-monochrome.png"
    echo "9200 move 150 8"
    echo "9500 snapshot $out/kestrin-monochrome-menu.png"
    # The help's tile page, the name dialog and the file window.
    echo "9600 move 40 8"
    echo "9900 click left 60 24"
    echo "11400 click left 581 320"
    echo "12100 snapshot $out/kestrin-monochrome-help.png"
    echo "12200 click left 481 320"
    echo "13500 move 100 8"
    echo "13800 click left 120 94"
    echo "15400 snapshot $out/kestrin-monochrome-name.png"
    echo "15500 click left 450 186"
    echo "17000 move 100 8"
    echo "17300 click left 120 52"
    echo "18300 snapshot $out/kestrin-monochrome-file-window.png"
    echo "18400 quit"
} | run_with_notes /HGC
echo "kestrin_screens: pictures in $out"
