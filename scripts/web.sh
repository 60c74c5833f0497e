#!/bin/sh
# Builds the web page: the shell over SDL 2, compiled to WebAssembly with Debian's Emscripten
# against SDL 2 built from Debian's sources (scripts/sdl2-wasm.sh, cached after the first
# build), with the data folder preloaded. The page lands in a folder ready to serve as static
# files: vantrel.html, vantrel.js, vantrel.wasm, its compressed copy vantrel.wasm.gz (what the
# page fetches) and vantrel.data; and what makes it an app that starts offline (web/make-app.py):
# the manifest vantrel.webmanifest with its icons, and the service worker sw.js. Prints the
# folder last.
#
#   scripts/web.sh [FOLDER]     FOLDER defaults to build-web/page
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib.sh"
out=${1:-$root/build-web/page}
"$root/scripts/setup.sh" web >&2
prefix=$("$root/scripts/sdl2-wasm.sh")
use_debian_node_modules
emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=Release -DVANTREL_SDL2=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DVANTREL_TESTS=OFF -DVANTREL_TOOLS=OFF -DVANTREL_BENCH=OFF -DVANTREL_EXAMPLES=OFF >&2
cmake --build "$root/build-web" --target vantrel -j "$(nproc)" >&2
mkdir -p "$out"
for file in vantrel.html vantrel.js vantrel.wasm vantrel.wasm.gz vantrel.data; do
  cp "$root/build-web/$file" "$out/$file"
done
cp "$out/vantrel.html" "$out/index.html"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build-web/CMakeCache.txt")
python3 "$root/web/make-app.py" "$version" "$root/desktop/icons" "$out" >&2
echo "$out"
