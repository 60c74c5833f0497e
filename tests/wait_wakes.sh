#!/bin/sh
# A wait for the next event wakes on a real X display (Xvfb) for events of the program's own
# threads and for the pointer; tests/wait_wakes.cpp does the waiting. Skips (status 77) where
# Xvfb or xdotool is missing.
#
#   tests/wait_wakes.sh WAIT_WAKES
set -u
[ $# -eq 1 ] || {
  echo "usage: tests/wait_wakes.sh WAIT_WAKES" >&2
  exit 2
}
program=$1
here=$(dirname "$0")
. "$here/xdisplay.sh"
x_tools_or_skip Xvfb xdotool timeout

x_begin wait_wakes
trap 'x_end' EXIT

x_start_display "$scratch" 320x240x24 || exit 1
x_retry timeout 10 xdotool mousemove 319 239 || fail "the pointer could not be moved"
# Into the window, which opens at (0, 0); again if the display refused the connection.
pointer='for try in 1 2 3 4 5 6 7 8 9 10; do
  timeout 10 xdotool mousemove 20 20 2>/dev/null && exit 0; sleep 0.5; done; exit 1'
# Started again when the display refused its connection, as the shell is.
for try in 1 2 3 4 5 6 7 8; do
  [ "$try" -gt 1 ] && sleep "$((try - 1))"
  SDL_VIDEODRIVER=x11 SDL_VIDEO_WINDOW_POS=0,0 timeout 200 "$program" "$pointer" \
    >"$scratch/out" 2>&1
  status=$?
  grep -q "no window" "$scratch/out" || break
done
cat "$scratch/out"
[ "$status" -eq 0 ] || fail "a wait was not woken (status $status)"
