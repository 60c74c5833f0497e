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
here=$(dirname "$0")
. "$here/xdisplay.sh"
x_tools_or_skip Xvfb xdotool import compare convert display timeout

x_begin real_display
cover_pid=""
# A shell held before its window closes goes on once "go" is there.
trap 'touch "$scratch/go"; x_end $cover_pid' EXIT

# Waits up to ten seconds for a file to appear.
wait_for_file() {
  for _ in $(seq 200); do
    [ -e "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

x_start_display "$scratch" 800x600x24 || exit 1
# The pointer well away from where the window opens, so that the shell's cursor stays put.
x_retry timeout 10 xdotool mousemove 799 599 || fail "the pointer could not be moved"

# Pixels of the shell's window that differ from the reference frame.
differing() {
  x_differing "$window" "$scratch/window" "$reference"
}
# Waits up to twenty seconds for the window to show the frame.
wait_for_frame() {
  for _ in $(seq 200); do
    [ "$(differing)" = 0 ] && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to twenty seconds for the window to show something else.
wait_for_change() {
  for _ in $(seq 200); do
    now=$(differing)
    [ "$now" != 0 ] && [ "$now" != unknown ] && return 0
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
x_start_shell "$scratch/shell.log" env SDL_VIDEO_WINDOW_POS=0,0 VANTREL_HOLD_DIR="$scratch" \
  VANTREL_HOLD_AT="$moved_x,$cursor_y" LD_PRELOAD="${asan:+$asan }$hold" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$shell" --data "$data" --scale 1 ||
  fail "the shell made no window: $(cat "$scratch/shell.log")"
window=$(x_shell_window "$reference") ||
  fail "no window of the shell showed the first desktop: $(cat "$scratch/shell.log")"
eval "$(x_retry timeout 10 xdotool getwindowgeometry --shell "$window")"
[ -n "${X:-}" ] || fail "the window's place could not be read"

# Another window over part of the shell's, then gone again; made anew if the display refused it.
cover() {
  for _ in 1 2 3 4 5; do
    display -geometry "+$X+$Y" -size 200x150 xc:magenta 2>/dev/null &
    cover_pid=$!
    for _ in $(seq 200); do
      kill -0 "$cover_pid" 2>/dev/null || break
      now=$(differing)
      [ "$now" != 0 ] && [ "$now" != unknown ] && return 0
      sleep 0.1
    done
    kill "$cover_pid" 2>/dev/null
    wait "$cover_pid" 2>/dev/null
    cover_pid=""
  done
  return 1
}
cover || fail "the covering window never covered the shell's"
kill "$cover_pid"
wait "$cover_pid" 2>/dev/null
cover_pid=""
wait_for_frame || fail "uncovered, the window still shows something else: $(differing) pixels differ"

# The pointer into the window; then the move, and the quit as soon as the shell took it.
x_retry timeout 10 xdotool mousemove $((X + first_x)) $((Y + cursor_y)) ||
  fail "the pointer could not be moved"
wait_for_change || fail "the cursor never moved to the pointer"
x_retry timeout 10 xdotool mousemove $((X + moved_x)) $((Y + cursor_y)) ||
  fail "the pointer could not be moved"
wait_for_file "$scratch/moved" || fail "the shell never took the move to ($moved_x, $cursor_y)"
kill -TERM "$shell_pid"
wait_for_file "$scratch/quitting" || fail "the shell did not shut down after the quit"
x_capture "$window" "$scratch/last.png" || fail "the window was gone before its last frame could be seen"
touch "$scratch/go"
x_shell_ends "$scratch/shell.log"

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
