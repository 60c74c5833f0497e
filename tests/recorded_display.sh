#!/bin/sh
# A recording of real use replays to what the window showed. The shell runs on a real X display
# (Xvfb) with --record; a person's input comes through XTEST (xdotool): clicks on Start and on
# the menu's first entry, Circle on the keyboard, R and L, an arrow key held. Once the window has
# settled, its picture is taken and the shell is quit; the recording, replayed without a display,
# ends on that picture, pixel for pixel. Skips (status 77) where Xvfb, xdotool or ImageMagick is
# missing. Every wait has a limit.
#
#   tests/recorded_display.sh VANTREL DATA_DIR
set -u
[ $# -eq 2 ] || { echo "usage: tests/recorded_display.sh VANTREL DATA_DIR" >&2; exit 2; }
shell=$1
data=$2
here=$(dirname "$0")
. "$here/xdisplay.sh"
x_tools_or_skip Xvfb xdotool import compare timeout
first_desktop=$here/../docs/frames/32/desktop.png

x_begin recorded_display
trap x_end EXIT

x_start_display "$scratch" 800x600x24 || exit 1
x_retry timeout 10 xdotool mousemove 799 599 || fail "the pointer could not be moved"

x_start_shell "$scratch/shell.log" env SDL_VIDEO_WINDOW_POS=0,0 "$shell" --data "$data" \
  --scale 1 --record "$scratch/use.vrec" || fail "the shell made no window: $(cat "$scratch/shell.log")"
window=$(x_shell_window "$first_desktop") ||
  fail "no window of the shell showed the first desktop: $(cat "$scratch/shell.log")"

shot() { x_capture "$window" "$1"; }
same() { [ "$(compare -metric AE "$1" "$2" /dev/null 2>&1)" = 0 ]; }
# Waits, up to ten seconds, until two pictures of the window a moment apart are the same.
settle() {
  shot "$scratch/a.png" || return 1
  for _ in $(seq 50); do
    sleep 0.2
    shot "$scratch/b.png" || return 1
    same "$scratch/a.png" "$scratch/b.png" && return 0
    mv "$scratch/b.png" "$scratch/a.png"
  done
  return 1
}
# Waits, up to five seconds, until the window shows something else than $1.
changes_from() {
  for _ in $(seq 50); do
    shot "$scratch/c.png" && ! same "$1" "$scratch/c.png" && return 0
    sleep 0.1
  done
  return 1
}

settle || fail "the first desktop never settled"
x_retry timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null ||
  x_retry timeout 10 xdotool windowfocus "$window"
x_retry timeout 10 xdotool mousemove --window "$window" 440 260 click 1
settle || fail "the menu never settled"
x_retry timeout 10 xdotool mousemove --window "$window" 392 22 click 1
settle || fail "the Knight's Tour never settled"
for _ in 1 2 3; do
  x_retry timeout 10 xdotool key z
  settle || fail "a move never settled"
done
x_retry timeout 10 xdotool key e
settle || fail "R never settled"
x_retry timeout 10 xdotool key q
settle || fail "L never settled"
shot "$scratch/before-arrow.png"
x_retry timeout 10 xdotool keydown Left
changes_from "$scratch/before-arrow.png" || fail "the held arrow key moved nothing"
x_retry timeout 10 xdotool keyup Left
settle || fail "the window never settled after the arrow key"
shot "$scratch/window.png"

kill -TERM "$shell_pid"
x_shell_ends "$scratch/shell.log"

for word in "mouse-down 440 260" "press 1" "press 5" "press 4" "keys left" "quit"; do
  grep -q " $word" "$scratch/use.vrec" || fail "the recording has no \"$word\": $(cat "$scratch/use.vrec")"
done
env -u DISPLAY "$shell" --data "$data" --replay "$scratch/use.vrec" --replay-frames "$scratch/frames" \
  >"$scratch/replay.log" 2>&1 || fail "the replay failed: $(cat "$scratch/replay.log")"
differing=$(compare -metric AE "$scratch/window.png" "$scratch/frames/last.png" /dev/null 2>&1)
[ "$differing" = 0 ] ||
  fail "the replay's last frame differs from the window in $differing pixels; the recording:
$(cat "$scratch/use.vrec")"
echo "recorded_display: $(grep -c . "$scratch/use.vrec") lines of real use replay to the window's last picture"
