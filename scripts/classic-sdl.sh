#!/bin/sh
# Unpacks Debian's classic SDL 1.2 runtime (libsdl1.2debian) into a folder of the build tree,
# beside the SDL 1.2 API over SDL 2 that the build links with. The two are the same ABI, so the
# same programs run on either through LD_LIBRARY_PATH; the package conflicts with the one the
# build uses, so it is unpacked, never installed. Its own dependencies come from
# `scripts/setup.sh test`.
#
#   scripts/classic-sdl.sh FOLDER     prints the folder that holds libSDL-1.2.so.0
set -eu
[ $# -eq 1 ] || { echo "usage: scripts/classic-sdl.sh FOLDER" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib.sh"
folder=$1
lib="$folder/root/usr/lib/$(gcc -print-multiarch)"
if [ ! -e "$lib/libSDL-1.2.so.0" ]; then
  rm -f "$folder"/libsdl1.2debian_*.deb
  fetch_debs "$folder" libsdl1.2debian >&2
  dpkg -x "$folder"/libsdl1.2debian_*.deb "$folder/root"
fi
[ -e "$lib/libSDL-1.2.so.0" ] || { echo "classic-sdl.sh: no libSDL-1.2.so.0 in $lib" >&2; exit 1; }
echo "$lib"
