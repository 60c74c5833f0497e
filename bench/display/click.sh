#!/bin/bash
# How soon a click's effect is on the screen, on a real X display (Xvfb, 1280 x 800), the shell
# at scale 1 as a user leaves it (quiet for a second before each click): a click on Start, timed
# until the "Programs" strip shows, then a click on the desktop, timed until the strip has gone
# (bench/display/click.c reads the window back from the server). RUNS of each, in ms.
# Needs xvfb, xdotool, libx11-dev and libxtst-dev.
#
#   bench/display/click.sh PATH/TO/vantrel [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
vantrel=$(realpath "$1")
runs=${2:-10}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
gcc -O2 -o "$work/click" "$root/bench/display/click.c" -lX11 -lXtst

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
xdotool mousemove 1279 799
"$vantrel" --data "$root/data" --scale 1 >/dev/null 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --pid "$pid" --name '^Vantrel$' | head -n 1)
sleep 1
# The "Programs" strip's place left of the Start button (415, 248, 63 x 24), away from the cursor.
strip="370 252 40 10"
opened=() closed=()
for _ in $(seq "$runs"); do
  opened+=("$("$work/click" "$window" 440 260 $strip)")
  closed+=("$("$work/click" "$window" 100 100 $strip)")
done
echo "$(basename "$vantrel"): click on Start until the menu shows (ms): ${opened[*]}"
echo "$(basename "$vantrel"): click on the desktop until the menu has gone (ms): ${closed[*]}"
sleep 1
start=$(date +%s.%N)
kill -TERM "$pid"
wait "$pid" || true
echo "$(basename "$vantrel"): SIGTERM to the quiet shell until it ended: $(echo "($(date +%s.%N) - $start) * 1000" | bc) ms"
