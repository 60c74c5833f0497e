#!/bin/sh
# Sets up what is missing, then builds and runs every test twice: in a normal build (build/)
# and in a build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), each on three screens: the SDL 1.2 API over SDL 2 that the build links with,
# at the display's 32 bits, and Debian's classic SDL 1.2 (unpacked into build-classic-sdl/) at
# 16 and at 8 bits per pixel; in between, builds the shell against SDL 2 itself (build-sdl2/)
# and runs the suite there; then builds the Debian package and starts the shell unpacked from
# it (build-package/), and fuzzes the font loader, the picture loading and the recording reader
# for a minute each (build-fuzz/, clang's libFuzzer).
# Any failure ends the script with a non-zero status.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/scripts/setup.sh" test

classic=$("$root/scripts/classic-sdl.sh" "$root/build-classic-sdl")

echo "== normal build (SDL 1.2 over SDL 2 at 32 bits, classic SDL 1.2 at 16 and 8)"
cmake -S "$root" -B "$root/build" -DVANTREL_TESTS=ON -DVANTREL_BENCH=ON -DVANTREL_TOOLS=ON \
  -DVANTREL_SANITIZE=OFF -DVANTREL_CLASSIC_SDL_DIR="$classic" >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== SDL 2 build (the same shell over SDL 2 through src/platform/media_sdl2.cpp)"
cmake -S "$root" -B "$root/build-sdl2" -DVANTREL_SDL2=ON -DVANTREL_TESTS=ON -DVANTREL_BENCH=OFF \
  -DVANTREL_TOOLS=OFF -DVANTREL_SANITIZE=OFF >/dev/null
cmake --build "$root/build-sdl2" -j "$jobs"
ctest --test-dir "$root/build-sdl2" --output-on-failure -j "$jobs"

echo "== sanitizer build (the same three screens)"
cmake -S "$root" -B "$root/build-asan" -DVANTREL_SANITIZE=ON -DVANTREL_TESTS=ON \
  -DVANTREL_BENCH=OFF -DVANTREL_TOOLS=OFF -DVANTREL_CLASSIC_SDL_DIR="$classic" >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

echo "== Debian package: built, checked by lintian, unpacked and started from elsewhere"
"$root/scripts/package.sh" --check

echo "== font fuzzer, a short run"
"$root/fuzz/run.sh" font "${VANTREL_FUZZ_SECONDS:-60}"
echo "== picture fuzzer, a short run"
"$root/fuzz/run.sh" picture "${VANTREL_FUZZ_SECONDS:-60}"
echo "== recording fuzzer, a short run"
"$root/fuzz/run.sh" recording "${VANTREL_FUZZ_SECONDS:-60}"

echo "== all tests passed"
