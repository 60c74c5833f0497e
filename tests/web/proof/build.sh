#!/bin/sh
# Builds the browser harness's self-test page (proof.cpp) with Emscripten against the SDL 2 of
# scripts/sdl2-wasm.sh (built first if needed), into build-web-proof/ or the folder given:
# proof.html (from web/shell.html), proof.js, proof.wasm and proof.data (the preloaded files).
# Prints the folder on its last line.
#
#   tests/web/proof/build.sh [OUTPUT_FOLDER]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${1:-$root/build-web-proof}
. "$root/scripts/lib.sh"

prefix=$("$root/scripts/sdl2-wasm.sh")
use_debian_node_modules

mkdir -p "$out/files"
# The sprite: an 8 x 4 BMP at 24 bits per pixel, stored bottom row first. A pixel with (x + y)
# divisible by 3 is the colour key (255,0,255); the others are orange (255,128,0) in rows 0 and 1
# and sky blue (0,160,255) in rows 2 and 3. tests/web/proof.test.mjs expects the same.
python3 - "$out/files/sprite.bmp" <<'EOF'
import struct, sys
width, height = 8, 4
row_bytes = (width * 3 + 3) // 4 * 4
rows = []
for y in reversed(range(height)):
    row = b""
    for x in range(width):
        r, g, b = (255, 0, 255) if (x + y) % 3 == 0 else (255, 128, 0) if y < 2 else (0, 160, 255)
        row += bytes((b, g, r))
    rows.append(row.ljust(row_bytes, b"\0"))
pixels = b"".join(rows)
info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
with open(sys.argv[1], "wb") as f:
    f.write(header + info + pixels)
EOF

# pkg-config looks only in the cached SDL 2, never at the system's own SDL.
sdl_flags=$(PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" pkg-config --cflags --libs sdl2)
# shellcheck disable=SC2086  # the flags are meant to split
em++ -std=c++17 -O2 -Wall -Wextra "$here/proof.cpp" $sdl_flags \
  -sALLOW_MEMORY_GROWTH=1 \
  --preload-file "$out/files@/" \
  --shell-file "$root/web/shell.html" -sMINIFY_HTML=0 \
  -o "$out/proof.html"
echo "$out"
