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
here=$(dirname "$0")
. "$here/xdisplay.sh"
x_tools_or_skip Xvfb xdotool import compare display timeout

x_begin real_display
cover_pid=""
trap 'x_end $cover_pid' EXIT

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

x_start_shell "$scratch/shell.log" env SDL_VIDEO_WINDOW_POS=0,0 "$shell" --data "$data" --scale 1 ||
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

kill -TERM "$shell_pid"
for _ in $(seq 200); do
  kill -0 "$shell_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$shell_pid" 2>/dev/null && fail "the shell did not end within twenty seconds of TERM"
wait "$shell_pid"
status=$?
shell_pid=""
[ "$status" -eq 0 ] || fail "the shell ended with status $status: $(cat "$scratch/shell.log")"
echo "real_display: covered and uncovered, the window shows the shell's frame again"
