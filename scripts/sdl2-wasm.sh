#!/bin/sh
# Builds SDL 2 for WebAssembly with Emscripten from Debian's own source package of libsdl2 (the
# version this system's apt would install) and installs the headers, libSDL2.a, sdl2.pc and the
# CMake package files into a cache folder outside the clone:
#
#   ${VANTREL_CACHE:-$HOME/.cache/vantrel}/sdl2-wasm
#
# A stamp in that folder names the source version, the Emscripten version and the build options;
# while they match, later runs reuse the folder at once. Progress goes to standard error, and the
# folder's path alone to standard output, so that
#
#   prefix=$(scripts/sdl2-wasm.sh)
#
# builds when needed and gives the path.
#
#   scripts/sdl2-wasm.sh                 build if needed, then print the folder
#   scripts/sdl2-wasm.sh --print-prefix  print the folder only (it may not be built yet)
#   scripts/sdl2-wasm.sh --force         build again even when the stamp matches
#
# The sources come through apt-get with a sources list and package lists of this script's own
# in a scratch folder, so the system's apt configuration stays as it is. Needs the network the
# first time and whenever Debian's libsdl2 changes; installing the tools (scripts/setup.sh web)
# needs root or sudo once.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib.sh"
prefix=$VANTREL_CACHE/sdl2-wasm
scratch=$VANTREL_CACHE/sdl2-wasm-build
stamp=$prefix/vantrel-stamp

force=no
case "${1:-}" in
  "") ;;
  --print-prefix) echo "$prefix"; exit 0 ;;
  --force) force=yes ;;
  *) echo "usage: scripts/sdl2-wasm.sh [--print-prefix|--force]" >&2; exit 2 ;;
esac

say() { echo "sdl2-wasm: $*" >&2; }

"$root/scripts/setup.sh" web >&2
use_debian_node_modules

# Only what the shell uses: video with the 2D renderer (software only: the shell draws every
# pixel itself, and the page reads back exact pixels), events, timers, joystick and game
# controller, and files for SDL_RWops. No threads: timers then run on the page's own clock.
options="-DCMAKE_BUILD_TYPE=Release -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
-DSDL_CCACHE=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_AUDIO=OFF -DSDL_HAPTIC=OFF \
-DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
-DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF"

# The source version this system's apt would install: that of libsdl2-2.0-0's candidate, and
# the archive that candidate comes from (the first http(s) line under it in apt-cache policy).
binary_version=$(apt-cache policy libsdl2-2.0-0 | awk '/Candidate:/ { print $2; exit }')
if [ -z "$binary_version" ] || [ "$binary_version" = "(none)" ]; then
  if [ -f "$stamp" ]; then
    say "apt knows no libsdl2-2.0-0 (no apt-get update yet?); keeping $(head -n 1 "$stamp")"
    echo "$prefix"
    exit 0
  fi
  say "apt knows no libsdl2-2.0-0: run apt-get update as root first"
  exit 1
fi
source_version=$(apt-cache show "libsdl2-2.0-0=$binary_version" |
  sed -n 's/^Source: libsdl2 (\(.*\))$/\1/p' | head -n 1)
source_version=${source_version:-$binary_version}
emcc_version=$(emcc -dumpversion)
wanted="libsdl2 $source_version
emcc $emcc_version
options $options"

if [ "$force" = no ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ]; then
  say "up to date: libsdl2 $source_version, emcc $emcc_version"
  echo "$prefix"
  exit 0
fi

archive=$(apt-cache policy libsdl2-2.0-0 | awk -v v="$binary_version" '
  $1 == "***" { $1 = "" ; sub(/^ /, "") }
  $1 == v { under = 1; next }
  under && $1 ~ /^[0-9]+$/ && $2 ~ /^https?:/ { print $2, $3; exit }
  under && $1 !~ /^[0-9]+$/ { under = 0 }')
if [ -z "$archive" ]; then
  say "apt-cache policy names no archive for libsdl2-2.0-0 $binary_version"
  exit 1
fi
uri=${archive% *}
suite=${archive#* }
suite=${suite%%/*}
component=${archive##*/}

say "building libsdl2 $source_version with emcc $emcc_version into $prefix"
rm -rf "$scratch"
mkdir -p "$scratch/lists/partial" "$scratch/src"
echo "deb-src $uri $suite $component" >"$scratch/sources.list"
# A sources list and package lists of its own, in the scratch folder.
set -- -o "Dir::Etc::SourceList=$scratch/sources.list" -o Dir::Etc::SourceParts=- \
  -o "Dir::State::Lists=$scratch/lists"
# shellcheck disable=SC2086  # the shared options are meant to split
apt-get "$@" $VANTREL_APT_OPTIONS -q update >&2
# shellcheck disable=SC2086
(cd "$scratch/src" && apt-get "$@" $VANTREL_APT_OPTIONS -q source "libsdl2=$source_version" >&2)
source_dir=$(find "$scratch/src" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*')

# shellcheck disable=SC2086  # the options are meant to split
emcmake cmake -S "$source_dir" -B "$scratch/out" -DCMAKE_INSTALL_PREFIX="$prefix" $options >&2
cmake --build "$scratch/out" -j "$(nproc)" >&2
rm -rf "$prefix"
cmake --install "$scratch/out" >&2
printf '%s\n' "$wanted" >"$stamp"
rm -rf "$scratch"
say "installed libsdl2 $source_version: $(du -k "$prefix/lib/libSDL2.a" | cut -f 1) KiB libSDL2.a"
echo "$prefix"
