#!/bin/sh
# Builds the picture generator if needed and writes the shell's pictures, and the program's
# icon for the desktop's menus into desktop/icons/ of this checkout.
#
#   tools/pictures/make-pictures.sh [FOLDER]     FOLDER defaults to data/ of this checkout
#
# The build folder is $VANTREL_PICTURES_BUILD, or build-pictures/ in the checkout. Only the
# generator is built, so neither the tests nor the benchmarks need to be configured.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${VANTREL_PICTURES_BUILD:-$root/build-pictures}
out=${1:-$root/data}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF -DVANTREL_TOOLS=ON >/dev/null
fi
cmake --build "$build" --target mkpictures -j 1 >/dev/null
mkdir -p "$out"
"$build/tools/pictures/mkpictures" "$out"
"$build/tools/pictures/mkpictures" --icons "$root/desktop/icons"
