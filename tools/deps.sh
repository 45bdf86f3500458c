#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing
# (through sudo when not run as root).  With --web what the browser build
# needs instead (Emscripten, tools/web.sh).  With --ci also what the whole
# test run needs: clang and libFuzzer for the fuzz targets, FreeType and the
# source fonts for the generated-data check, the browser build and Chromium
# for its tests (tests/web/run.sh, which installs Node.js and npm when missing),
# and the checkers of the installed tree and the package (tools/check_install.sh).
set -euo pipefail
pkgs=(cmake g++ make pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev googletest libbenchmark-dev)
if [ "${1:-}" = --web ]; then
  pkgs=(cmake make emscripten)
fi
if [ "${1:-}" = --ci ]; then
  pkgs+=(clang libclang-rt-14-dev python3 libfreetype-dev fonts-dejavu-core fonts-dejavu-extra xfonts-base
         hershey-fonts-data emscripten chromium desktop-file-utils appstream man-db file lintian)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
