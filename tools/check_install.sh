#!/usr/bin/env bash
# Checks what the build installs and the Debian package made from it:
#   1. `cmake --install` into a temporary prefix: the tree (programs, data,
#      desktop entries, icons, metadata, manual pages, copyright), the
#      desktop entries (desktop-file-validate), the metadata (appstreamcli),
#      the manual pages (man without warnings, every switch of --help in its
#      page and no other), one version everywhere, and the installed games
#      run headless from another folder (a snapshot and PRINT to a file);
#   2. `cpack -G DEB`: the package's contents and dependencies (dpkg-deb) and
#      lintian (no errors);
#   3. as root, the package installed (dpkg -i), each game run from a folder
#      outside the checkout, and the package removed (dpkg -r).
#   bash tools/check_install.sh [BUILD_DIR]
# Needs desktop-file-utils, appstream, man-db, lintian (tools/deps.sh --ci).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
build=$(cd "${1:-build}" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
cmake --build "$build" --target zank kestrin zk_packaging >/dev/null

# 1. The installed tree.
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(bin/zank bin/kestrin lib/zank-kestrin/modules/zk_window.so share/zank-kestrin/Zank.Doc
          share/man/man6/zank.6.gz share/man/man6/kestrin.6.gz
          share/doc/zank-kestrin/copyright share/doc/zank-kestrin/changelog.gz)
for app in Zank Kestrin; do
  expected+=(share/applications/org.zankkestrin.$app.desktop share/metainfo/org.zankkestrin.$app.metainfo.xml)
  for size in 16 24 32 48 64 128 256; do
    expected+=(share/icons/hicolor/${size}x$size/apps/org.zankkestrin.$app.png)
  done
done
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$tmp/tree"
printf '%s\n' "${expected[@]}" | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/tree" || fail "the installed tree differs from the list above"
for size in 16 24 32 48 64 128 256; do
  for app in Zank Kestrin; do
    file "$prefix/share/icons/hicolor/${size}x$size/apps/org.zankkestrin.$app.png" |
      grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $app $size is not $size x $size RGBA"
  done
done

desktop-file-validate "$prefix"/share/applications/*.desktop
for m in "$prefix"/share/metainfo/*.xml; do
  appstreamcli validate --no-net --explain "$m" >"$tmp/appstream" 2>&1 || { cat "$tmp/appstream"; fail "$m"; }
  grep -q "<release version=\"$version\"" "$m" || fail "$m has no release $version"
  grep -o 'docs/screens\|/screens/[a-z-]*\.png' "$m" | sed -n 's|^/screens/||p' | while read -r png; do
    [ -f "docs/screens/$png" ] || fail "$m shows a screenshot that docs/screens/ does not have: $png"
  done
done

for game in zank kestrin; do
  exe=$prefix/bin/$game
  page=$prefix/share/man/man6/$game.6.gz
  [ "$("$exe" --version)" = "$game $version" ] || fail "$game --version is not \"$game $version\""
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$tmp/$game.txt" 2>"$tmp/$game.warnings"
  [ ! -s "$tmp/$game.warnings" ] || { cat "$tmp/$game.warnings"; fail "$game.6 renders with warnings"; }
  grep -q "$game $version" "$tmp/$game.txt" || fail "$game.6 does not carry version $version"
  # Every switch that --help lists has its entry in the page, and the page
  # lists no other.
  "$exe" --help | sed -n 's/^  \(--[a-z-]*\|\/[A-Z]*\).*/\1/p' | sort -u >"$tmp/help-switches"
  col -b <"$tmp/$game.txt" | sed -n '/^OPTIONS/,/^FILES/p' |
    sed -n 's/^       \(--[a-z-]*\|\/[A-Z]*\).*/\1/p' | sort -u >"$tmp/page-switches"
  diff -u --label "$game --help" --label "$game.6" "$tmp/help-switches" "$tmp/page-switches" ||
    fail "the switches of $game --help and of its manual page differ"
done

# The installed games from a folder of their own: a first run makes the data
# folder, finds the shipped "Zank.Doc" and prints it to a file.
run_games() {  # BIN_DIR DOC
  local bin=$1 doc=$2 work
  work=$(mktemp -d -p "$tmp")
  mkdir -p "$work/start" "$work/home"
  printf '600 click left 478 270\n6000 key F4\n+500 click left 245 251\n+500 click left 225 246\n+1500 snapshot printed.png\n+100 quit\n' \
    >"$work/print.txt"
  printf '1500 click left 390 193\n+2000 quit\n' >"$work/deal.txt"
  (cd "$work/start" && env -u XDG_DATA_HOME HOME="$work/home" "$bin/zank" --headless /NOMUSIC --script ../print.txt \
     --printer zank.prn --snapshot zank.png)
  (cd "$work/start" && env -u XDG_DATA_HOME HOME="$work/home" "$bin/kestrin" --headless --script ../deal.txt \
     --snapshot kestrin.png)
  for f in zank.png printed.png kestrin.png; do
    file "$work/start/$f" | grep -q "PNG image data, 640 x 350" || fail "$bin: no snapshot $f"
  done
  cmp -s "$work/home/.local/share/zank-kestrin/Zank.Doc" "$doc" || fail "$bin/zank: Zank.Doc not in the data folder"
  head -c 100 "$doc" >"$tmp/doc-start"
  head -c 100 "$work/start/zank.prn" | cmp -s - "$tmp/doc-start" || fail "$bin/zank: PRINT did not print Zank.Doc"
  [ -f "$work/home/.local/share/zank-kestrin/KESTRIN.USR" ] || fail "$bin/kestrin: no KESTRIN.USR in the data folder"
  echo "$bin: both games ran from $work/start, the data folder made, Zank.Doc printed"
}
run_games "$prefix/bin" zank/Zank.Doc
echo "install tree: ${#expected[@]} files, desktop entries, metadata and manual pages valid"

# 2. The Debian package.
rm -f "$build"/zank-kestrin_*.deb
(cd "$build" && cpack -G DEB >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$build"/zank-kestrin_"$version"_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' | grep -v '/$' | sort >"$tmp/deb-tree"
printf '%s\n' "${expected[@]}" | sed 's|^bin/|games/|; s|^|usr/|' | sort >"$tmp/deb-expected"
diff -u "$tmp/deb-expected" "$tmp/deb-tree" || fail "the package's files differ from the list above"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16; do
  [[ "$depends" == *"$lib "* || "$depends" == *"$lib," || "$depends" == *"$lib" ]] || fail "Depends lacks $lib: $depends"
done
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$tmp/lintian" || fail "lintian found errors"
echo "package: $(basename "$deb"), Depends: $depends"

# 3. Installed, run and removed, where CI runs as root; one run at a time
# on the machine.
if [ "$(id -u)" -eq 0 ]; then
  (
    flock 9
    dpkg -i "$deb" >/dev/null
    run_games /usr/games /usr/share/zank-kestrin/Zank.Doc
    dpkg -r zank-kestrin >/dev/null
    [ ! -e /usr/games/zank ] && [ ! -e /usr/share/zank-kestrin ] || fail "dpkg -r left files behind"
    [ "$(dpkg-query -W -f='${db:Status-Status}' zank-kestrin 2>/dev/null || echo not-installed)" = not-installed ] ||
      fail "zank-kestrin is still known to dpkg after dpkg -r"
    echo "package installed, both games ran, package removed"
  ) 9>/tmp/zk-dpkg.lock
else
  echo "not root: the package was not installed"
fi
