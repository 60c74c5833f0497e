#!/bin/sh
# Peak heap of the running shell, measured by heaptrack and split by call site: what the
# shell's own code allocates (its surfaces, pictures, fonts and windows, including the pixel
# memory the media library allocates for them) and what the media library allocates for itself
# (the screen, its renderer, its event machinery). Next to it, the bytes the shell must hold.
#   bench/heap.sh [PATH/TO/bench_frames]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/bench/bench_frames}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
heaptrack -o "$out/run" "$bench" --scene menu --frames 200 >/dev/null 2>&1
heaptrack_print -f "$out"/run*.zst --print-peaks 0 --print-allocators 0 --print-temporary 0 \
  --print-leaks 0 --flamegraph-cost-type peak -F "$out/peak.txt" >/dev/null 2>&1
# A stack is the shell's when one of its frames is a function of the shell that makes things.
awk '
  { cost = $NF; total += cost }
  /new_surface_like|load_picture|load_backdrop|InitFont|init_windows|list_ink|init_menu|add_menu_item|init_cursor/ { ours += cost; next }
  { library += cost }
  END { printf "peak heap %d B: the shell'"'"'s code %d B, the media library'"'"'s own %d B\n", total, ours, library }
' "$out/peak.txt"
"$bench" --held
