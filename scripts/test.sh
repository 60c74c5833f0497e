#!/bin/sh
# Sets up what is missing, then builds and runs every test twice: in a normal build (build/)
# and in a build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# (build-asan/); then fuzzes the font loader for a minute (build-fuzz/, clang's libFuzzer).
# Any failure ends the script with a non-zero status.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/setup.sh" test

echo "== normal build"
cmake -S "$root" -B "$root/build" -DVANTREL_TESTS=ON -DVANTREL_BENCH=ON -DVANTREL_TOOLS=ON \
  -DVANTREL_SANITIZE=OFF >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== sanitizer build"
cmake -S "$root" -B "$root/build-asan" -DVANTREL_SANITIZE=ON -DVANTREL_TESTS=ON \
  -DVANTREL_BENCH=OFF -DVANTREL_TOOLS=OFF >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

echo "== font fuzzer, a short run"
"$root/fuzz/run.sh" "${VANTREL_FUZZ_SECONDS:-60}"

echo "== all tests passed"
