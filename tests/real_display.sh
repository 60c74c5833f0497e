#!/bin/sh
# The shell on a real X display (Xvfb): once its window has been covered by another window and
# uncovered again, it shows the shell's frame again, pixel for pixel, although nothing in the
# shell's picture changed meanwhile. Skips (status 77) where Xvfb, xdotool or ImageMagick is
# missing.
#
#   tests/real_display.sh VANTREL DATA_DIR REFERENCE_FRAME.png
set -u
[ $# -eq 3 ] || { echo "usage: tests/real_display.sh VANTREL DATA_DIR REFERENCE_FRAME.png" >&2; exit 2; }
shell=$1
data=$2
reference=$3
for tool in Xvfb xdotool import compare display; do
  command -v "$tool" >/dev/null 2>&1 || { echo "real_display: no $tool; skipped"; exit 77; }
done

scratch=$(mktemp -d)
xvfb_pid=""
shell_pid=""
cover_pid=""
cleanup() {
  [ -n "$cover_pid" ] && kill "$cover_pid" 2>/dev/null
  [ -n "$shell_pid" ] && kill "$shell_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "real_display: $*"
  exit 1
}

# A display of its own, on the first free number.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
DISPLAY=:$(cat "$scratch/display")
export DISPLAY
# The pointer well away from where the window opens, so that the shell's cursor stays put.
xdotool mousemove 799 599

# Pixels of the shell's window that differ from the reference frame.
differing() {
  import -window "$window" "$scratch/window.png" 2>/dev/null || { echo unknown; return; }
  compare -metric AE "$scratch/window.png" "$reference" "$scratch/diff.png" 2>&1
}
# Waits up to five seconds for the window to show (or, with "not", to stop showing) the frame.
wait_for() {
  for _ in $(seq 50); do
    now=$(differing)
    if [ "$1" = shows ] && [ "$now" = 0 ]; then return 0; fi
    if [ "$1" = not ] && [ "$now" != 0 ]; then return 0; fi
    sleep 0.1
  done
  return 1
}

(cd "$scratch" && SDL_VIDEO_WINDOW_POS=0,0 exec "$shell" --data "$data" --scale 1) \
  >"$scratch/shell.log" 2>&1 &
shell_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Vantrel$' | head -n 1)
[ -n "$window" ] || fail "no window named Vantrel appeared"
wait_for shows || fail "the window never showed the first desktop: $(differing) pixels differ"
eval "$(xdotool getwindowgeometry --shell "$window")"

# Another window over part of the shell's, then gone again.
display -geometry "+$X+$Y" -size 200x150 xc:magenta &
cover_pid=$!
wait_for not || fail "the covering window never covered the shell's"
kill "$cover_pid"
wait "$cover_pid" 2>/dev/null
cover_pid=""
wait_for shows || fail "uncovered, the window still shows something else: $(differing) pixels differ"

kill -TERM "$shell_pid"
wait "$shell_pid"
status=$?
shell_pid=""
[ "$status" -eq 0 ] || fail "the shell ended with status $status: $(cat "$scratch/shell.log")"
echo "real_display: covered and uncovered, the window shows the shell's frame again"
