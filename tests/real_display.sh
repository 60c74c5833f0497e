#!/bin/sh
# The shell on a real X display (Xvfb):
# - once its window has been covered by another window and uncovered again, it shows the
#   shell's frame again, pixel for pixel, although nothing in the shell's picture changed;
# - a pointer move in the frame before a quit is on the window when the shell closes it: the
#   quit event's frame, which draws the cursor in its new place, reaches the screen.
# The shell runs with tests/quit_hold.cpp preloaded, which lets the script send the quit right
# after the shell took the move and look at the window before the shutdown closes it. Skips
# (status 77) where Xvfb, xdotool or ImageMagick is missing.
#
#   tests/real_display.sh VANTREL DATA_DIR REFERENCE_FRAME.png QUIT_HOLD.so
set -u
[ $# -eq 4 ] || {
  echo "usage: tests/real_display.sh VANTREL DATA_DIR REFERENCE_FRAME.png QUIT_HOLD.so" >&2
  exit 2
}
shell=$1
data=$2
reference=$3
hold=$4
for tool in Xvfb xdotool import compare convert display; do
  command -v "$tool" >/dev/null 2>&1 || { echo "real_display: no $tool; skipped"; exit 77; }
done

scratch=$(mktemp -d)
xvfb_pid=""
shell_pid=""
cover_pid=""
cleanup() {
  [ -n "$cover_pid" ] && kill "$cover_pid" 2>/dev/null
  [ -n "$shell_pid" ] && touch "$scratch/go" && kill "$shell_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
  echo "real_display: $*"
  exit 1
}
# Waits up to ten seconds for a file to appear.
wait_for_file() {
  for _ in $(seq 200); do
    [ -e "$1" ] && return 0
    sleep 0.05
  done
  return 1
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

# The move before the quit: from (60, 60) to (100, 60), screen pixels of the first desktop's free
# middle, at scale 1; the reference frame has the cursor at (240, 136). Cursor pictures are
# 16 x 16.
first_x=60 moved_x=100 cursor_y=60 start_x=240 start_y=136 cursor=16
# In the sanitizer build the sanitizer's runtime must come first of what is loaded.
asan=$(ldd "$shell" 2>/dev/null | awk '/libasan/ { print $3 }')
(cd "$scratch" && SDL_VIDEO_WINDOW_POS=0,0 VANTREL_HOLD_DIR="$scratch" \
  VANTREL_HOLD_AT="$moved_x,$cursor_y" LD_PRELOAD="${asan:+$asan }$hold" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  exec "$shell" --data "$data" --scale 1) >"$scratch/shell.log" 2>&1 &
shell_pid=$!
# The shell's own window, found by its process among whatever else the display shows.
window=$(timeout 20 xdotool search --sync --pid "$shell_pid" --name '^Vantrel$' | head -n 1)
[ -n "$window" ] || fail "no window of the shell appeared"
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

# The pointer into the window; then the move, and the quit as soon as the shell took it.
xdotool mousemove $((X + first_x)) $((Y + cursor_y))
wait_for not || fail "the cursor never moved to the pointer"
xdotool mousemove $((X + moved_x)) $((Y + cursor_y))
wait_for_file "$scratch/moved" || fail "the shell never took the move to ($moved_x, $cursor_y)"
kill -TERM "$shell_pid"
wait_for_file "$scratch/quitting" || fail "the shell did not shut down after the quit"
import -window "$window" "$scratch/last.png" 2>/dev/null || fail "the window was gone before its last frame could be seen"
touch "$scratch/go"
wait "$shell_pid"
status=$?
shell_pid=""
[ "$status" -eq 0 ] || fail "the shell ended with status $status: $(cat "$scratch/shell.log")"

# The last picture is the reference but for the cursor: gone from its start and from the
# first place, drawn at the moved one.
box() { echo "rectangle $1,$2 $(($1 + cursor - 1)),$(($2 + cursor - 1))"; }
for picture in last reference; do
  source=$scratch/last.png
  [ "$picture" = reference ] && source=$reference
  convert "$source" -fill black -draw "$(box $start_x $start_y)" -draw "$(box $moved_x $cursor_y)" \
    "$scratch/$picture-rest.png"
  convert "$source" -crop "${cursor}x${cursor}+$moved_x+$cursor_y" +repage "$scratch/$picture-cursor.png"
done
rest=$(compare -metric AE "$scratch/last-rest.png" "$scratch/reference-rest.png" null: 2>&1)
[ "$rest" = 0 ] || fail "the quit event's frame is not on the window: $rest pixels away from the cursor's places differ (the cursor still at ($first_x, $cursor_y)?)"
at_cursor=$(compare -metric AE "$scratch/last-cursor.png" "$scratch/reference-cursor.png" null: 2>&1)
[ "$at_cursor" != 0 ] || fail "the quit event's frame shows no cursor at ($moved_x, $cursor_y)"
echo "real_display: covered and uncovered, the window shows the shell's frame again; the quit event's frame is on the window"
