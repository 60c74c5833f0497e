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
# shellcheck disable=SC2054  # commas inside option values are meant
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
  cmake --build "$build" --target vnfontc --parallel 1 >/dev/null
  tool=$build/tools/fonts/vnfontc
fi
[ -x "$tool" ] || { echo "make-fonts.sh: no font compiler at $tool" >&2; exit 1; }

dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
liberation=/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
[ -r "$dejavu" ] || { echo "make-fonts.sh: $dejavu missing (apt-get install fonts-dejavu-core)" >&2; exit 1; }
[ -r "$liberation" ] || { echo "make-fonts.sh: $liberation missing (apt-get install fonts-liberation2)" >&2; exit 1; }
mkdir -p "$samples" "$root/data"
echo "FreeType $(pkg-config --modversion freetype2 2>/dev/null || echo '(version unknown)')"

# Colours of the shell.
white=ffffff black=000000 red=ff0000 dark_red=bd0000 blue=0000ff
light_grey=c8c8c8 button_grey=646464 strip_grey=969696 key_face=d2dce6
wallpaper=3a6ea5 panel=202040 # stand-ins for the wallpaper and menu pictures

# The UI font, natural size only. Rows 0-1 stay empty: a title is drawn 22 rows above the client
# area, so those rows fall on the window frame. Baseline on row 14 centres capitals in the
# 20-row title bar, the 18-row "Programs" strip and the 22-row calculator keys alike, and keeps
# descenders above row 21. Digits and '-' are rasterised narrower, to 5 px of ink at most, and
# the digits all end on column 6: each advances 6 px, so a number's width doesn't depend on its
# digits and "-2147483648" fits between x = 120 and the 200 px edge of the calculator display.
ui_font=(--font "$dejavu" --size 12 --top 2 --baseline 14
         --narrow "0123456789-" --narrow-width 10 --tabular "0123456789" --tabular-advance 6)

# Appends to the array named first the drawing of a window as the shell does it: white frame,
# client area, title bar, title, close box, "X".
#   add_window ARRAY X Y W H BAR_COLOUR TITLE_COLOUR TITLE
add_window() {
  local -n scene=$1
  local x=$2 y=$3 w=$4 h=$5
  scene+=(--fill "$((x - 2)),$((y - 22)),$((w + 4)),$((h + 24)),$white"
          --fill "$x,$y,$w,$h,$light_grey" --fill "$x,$((y - 20)),$w,20,$6"
          --ink "$7" --at "$((x + 2)),$((y - 22))" --sample-text "$8"
          --fill "$((x + w - 25)),$((y - 20)),24,18,$light_grey"
          --ink "$red" --at "$((x + w - 20)),$((y - 21))" --sample-text X)
}

# The taskbar: dark red strip along the bottom, the desktops' labels (the current one grey).
taskbar=(--fill "0,247,480,25,$dark_red"
         --ink "$light_grey" --at 10,248 --sample-text dim1
         --ink "$white" --at 94,248 --sample-text dim2 --at 178,248 --sample-text about)

# The calculator's 200 x 200 picture: display with entry and accumulator, three rows of keys.
calculator=(--fill "0,0,200,200,$button_grey" --fill "5,5,190,20,$white"
            --ink "$black" --at 7,5 --sample-text 1234567890 --at 120,5 --sample-text -2147483648)
labels=(0 1 2 3 4 5 6 7 8 9 + - '*' / '&' '^' '|' '!' . '=' C)
for i in "${!labels[@]}"; do
  x=$((5 + 25 * (i % 7))) y=$((35 + 27 * (i / 7)))
  calculator+=(--fill "$x,$y,20,22,$key_face"
               --ink "$red" --at "$((x + 2)),$((y + 1))" --sample-text "${labels[$i]}")
done

# Every printable character, for a look at the whole font.
lines=(ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz '0123456789 !"#$%&()*+,-./:;<=>?@[\]^_`{|}~'"'")
charset=(--at 0,0 --sample-text "${lines[0]}" --at 0,25 --sample-text "${lines[1]}"
         --at 0,50 --sample-text "${lines[2]}")

# The desktop with the calculator and About windows and the Start button; the Knight's Tour
# desktop with the Start menu open over its window.
desktop=(--fill "0,0,480,272,$wallpaper")
add_window desktop 10 30 200 200 "$red" "$black" ruDuvo
add_window desktop 215 30 255 215 "$black" "$white" About
desktop+=("${taskbar[@]}" --fill "415,248,63,24,$button_grey"
          --ink "$dark_red" --at 419,250 --sample-text Start)
menu_open=(--fill "0,0,480,272,$wallpaper")
add_window menu_open 10 30 450 200 "$dark_red" "$black" "Knights Tour"
menu_open+=("${taskbar[@]}" --fill "365,26,113,246,$panel" --fill "367,250,111,18,$strip_grey"
            --ink "$blue" --at 370,248 --sample-text Programs)

"$tool" "${ui_font[@]}" --out "$root/data/font.vnf" \
  --sample "$samples/ui-loading.bmp" --canvas 160x40 --at 10,10 --sample-text Loading.. \
  --sample "$samples/ui-desktop.bmp" "${desktop[@]}" \
  --sample "$samples/ui-menu-open.bmp" "${menu_open[@]}" \
  --sample "$samples/ui-calculator.bmp" --canvas 200x200 "${calculator[@]}" \
  --sample "$samples/ui-charset.bmp" --canvas 480x80 "${charset[@]}"

# The menu and credits font. Natural size: the credits, 25 px apart on a 200 x 200 picture.
# Scaled: menu labels in 10 x 14 cells and the move counter in 12 x 14 cells. The cells are 20
# columns wide, about twice the ink of a lower-case letter, so a scaled label advances about
# 6-7 px a letter; 20 columns also map column 2, where the ink starts, onto scaled column 1, so
# scaled letters keep a 2 px gap. Bold strokes are 2-3 px thick and survive the column and row
# sampling of both scalings and the counter's further shrink into its window; at 19 px the
# widest glyphs ('W', '@') just fill the 20 columns and the longest credit line still fits.
menu_font=(--font "$liberation" --size 19 --cell-width 20)

# The Start menu is drawn as its 113 px wide popup: 24 px icon stand-ins at x = 5, labels at
# x = 30 (icon + 6), and the hover underline 18 rows below the first entry's top.
"$tool" "${menu_font[@]}" --out "$root/data/arial.vnf" \
  --sample "$samples/about-credits.bmp" --canvas 200x200 --ink "$dark_red" \
    --at 0,0 --sample-text "Vantrel for PSP" --at 0,25 --sample-text "written by Tamsrel" \
    --at 0,100 --sample-text "vantrel.example.org" \
  --sample "$samples/menu-labels.bmp" --canvas 113x70 --fill "0,0,113,70,$panel" \
    --fill "5,5,24,24,$light_grey" --fill "5,34,24,24,$light_grey" \
    --cell 10x14 --at 30,10 --sample-text KnightsTour --at 30,39 --sample-text voZividerevi \
    --fill "30,23,65,1,$white" \
  --sample "$samples/knight-counter.bmp" --canvas 480x292 --cell 12x14 --at 10,10 \
    --sample-text "Moves: 64" --shrink 450x200 \
  --sample "$samples/menu-charset.bmp" --canvas 480x140 "${charset[@]}" \
    --cell 10x14 --at 0,75 --sample-text "${lines[0]}" --at 0,95 --sample-text "${lines[1]}" \
    --at 0,115 --sample-text "${lines[2]}"

if command -v convert >/dev/null; then
  for bmp in "$samples"/*.bmp; do convert "$bmp" -scale 300% "${bmp%.bmp}.png"; done
  echo "samples in $samples (BMP, and PNG enlarged 3 times)"
else
  echo "samples in $samples"
fi
