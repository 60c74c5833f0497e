#!/usr/bin/env bash
# Regenerates the shell's two fonts, data/font.vnf and data/arial.vnf, and draws sample pictures
# of every place the shell prints with them, at real size and in the real colours. The compiler
# fails if any sample text wraps, stops early or is clipped, so a clean run means every text fits.
#
# usage: tools/fonts/make-fonts.sh [--tool PATH/TO/vnfontc] [SAMPLE_DIR]
#   SAMPLE_DIR defaults to out/font-samples. Without --tool the compiler is built in
#   $VANTREL_FONT_BUILD (default build-fonts/ in the checkout).
# The glyphs come from FreeType's monochrome hinting, so another FreeType version may move a
# pixel here and there; the version used is printed first.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
tool=""
samples="$root/out/font-samples"
while [ $# -gt 0 ]; do
  case "$1" in
    --tool) tool=${2:?--tool needs a path}; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    -*) echo "make-fonts.sh: unknown option $1" >&2; exit 2 ;;
    *) samples=$1; shift ;;
  esac
done

if [ -z "$tool" ]; then
  build=${VANTREL_FONT_BUILD:-$root/build-fonts}
  cmake -S "$root" -B "$build" -DVANTREL_TOOLS=ON -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF >/dev/null
  cmake --build "$build" --target vnfontc vantrel-font-samples --parallel 1 >/dev/null
  tool=$build/tools/fonts/vnfontc
fi
samples_tool=$(dirname "$tool")/vantrel-font-samples
[ -x "$tool" ] || { echo "make-fonts.sh: no font compiler at $tool" >&2; exit 1; }
[ -x "$samples_tool" ] || { echo "make-fonts.sh: no vantrel-font-samples beside $tool" >&2; exit 1; }

dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
liberation=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
[ -r "$dejavu" ] || { echo "make-fonts.sh: $dejavu missing (apt-get install fonts-dejavu-core)" >&2; exit 1; }
[ -r "$liberation" ] || { echo "make-fonts.sh: $liberation missing (apt-get install fonts-liberation2)" >&2; exit 1; }
mkdir -p "$samples" "$root/data"
echo "FreeType $(pkg-config --modversion freetype2 2>/dev/null || echo '(version unknown)')"

# The UI font, natural size only. Rows 0-1 stay empty: a title is drawn 22 rows above the client
# area, so those rows fall on the window frame. Baseline on row 14 centres capitals in the
# 20-row title bar, the 18-row "Programs" strip and the 22-row calculator keys alike, and keeps
# descenders above row 21. Digits and '-' are rasterised narrower, to 5 px of ink at most, and
# the digits all end on column 6: each advances 6 px, so a number's width doesn't depend on its
# digits and "-2147483648" fits between x = 120 and the 200 px edge of the calculator display.
ui_font=(--font "$dejavu" --size 12 --top 2 --baseline 14
         --narrow "0123456789-" --narrow-width 10 --tabular "0123456789" --tabular-advance 6)

# The samples: every place the shell prints with each font, at its own places and in its own
# colours, as vantrel-font-samples reads them from the shell's config.h and tables.
"$samples_tool" ui "$samples" >"$samples/ui.arguments"
"$samples_tool" menu "$samples" >"$samples/menu.arguments"
mapfile -t ui_samples <"$samples/ui.arguments"
mapfile -t menu_samples <"$samples/menu.arguments"

"$tool" "${ui_font[@]}" --out "$root/data/font.vnf" "${ui_samples[@]}"

# The menu and credits font. Natural size: the credits, 25 px apart on a 200 x 200 picture.
# Scaled: menu labels in 10 x 14 cells and the move counter in 12 x 14 cells. The cells are 20
# columns wide, about twice the ink of a lower-case letter, so a scaled label advances about
# 6-7 px a letter; 20 columns also map column 2, where the ink starts, onto scaled column 1, so
# scaled letters keep a 2 px gap. Bold strokes are 2-3 px thick and survive the column and row
# sampling of both scalings and the counter's further shrink into its window; at 19 px the
# widest glyphs ('W', '@') just fill the 20 columns and the longest credit line still fits.
menu_font=(--font "$liberation" --size 19 --cell-width 20)

"$tool" "${menu_font[@]}" --out "$root/data/arial.vnf" "${menu_samples[@]}"

if command -v convert >/dev/null; then
  for bmp in "$samples"/*.bmp; do convert "$bmp" -scale 300% "${bmp%.bmp}.png"; done
  echo "samples in $samples (BMP, and PNG enlarged 3 times)"
else
  echo "samples in $samples"
fi
