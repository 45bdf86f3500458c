#!/usr/bin/env bash
# Builds and runs the whole test suite, as CI does:
#   1. an optimised build and its tests (warnings are errors);
#   2. the check that the generated fonts, pictures and tunes are what their
#      generators make from their sources;
#   3. what `cmake --install` installs and the Debian package made by cpack
#      (tools/check_install.sh; as root it also installs the package, runs
#      both games from it and removes it);
#   4. a build with AddressSanitizer and UndefinedBehaviorSanitizer and its
#      tests;
#   5. the fuzz targets built with clang and each run briefly;
#   6. the browser build (tools/web.sh) and its tests in headless Chromium
#      against the optimised build's headless snapshots (tests/web/run.sh).
# JOBS=N sets the number of parallel jobs (default: every core, nproc).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh --ci
jobs=${JOBS:-$(nproc)}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

bash tools/check_generated.sh build
bash tools/check_install.sh build

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DZK_SANITIZE=ON -DZK_BENCH=OFF -DZK_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")

cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZK_FUZZ=ON -DZK_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
for fuzzer in build-fuzz/tests/fuzz/fuzz_*; do
  name=$(basename "$fuzzer")
  mkdir -p "$corpus/$name"
  if [ -d "tests/fuzz/corpus/${name#fuzz_}" ]; then cp "tests/fuzz/corpus/${name#fuzz_}"/* "$corpus/$name/"; fi
  "$fuzzer" -runs=2000 -max_total_time=5 -seed=1 "$corpus/$name" >/dev/null 2>&1 || { echo "$name failed"; "$fuzzer" -runs=2000 -max_total_time=5 -seed=1 "$corpus/$name"; exit 1; }
  echo "$name: ran briefly, no fault"
done

ZK_NATIVE_BUILD=build JOBS="$jobs" bash tests/web/run.sh
