#!/bin/sh
# The shell makes one window as it starts: the root window of a display of its own sees exactly
# one window made, and none hidden again before the shell showed its first desktop.
# Skips (status 77) where Xvfb, xdotool or ImageMagick is missing.
#
#   tests/one_window.sh VANTREL X_WINDOWS DATA_DIR REFERENCE_FRAME.png
set -u
[ $# -eq 4 ] || {
  echo "usage: tests/one_window.sh VANTREL X_WINDOWS DATA_DIR REFERENCE_FRAME.png" >&2
  exit 2
}
shell=$1
x_windows=$2
data=$3
reference=$4
here=$(dirname "$0")
. "$here/xdisplay.sh"
x_tools_or_skip Xvfb xdotool import compare timeout

x_begin one_window
watch_pid=""
trap 'x_end $watch_pid' EXIT

x_start_display "$scratch" 800x600x24 || exit 1
# The watcher, started again if the display refused it.
for _ in 1 2 3 4 5; do
  "$x_windows" 110 >"$scratch/windows" 2>&1 &
  watch_pid=$!
  for _ in $(seq 100); do
    grep -q '^watching' "$scratch/windows" && break
    kill -0 "$watch_pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '^watching' "$scratch/windows" && break
  kill "$watch_pid" 2>/dev/null
  wait "$watch_pid" 2>/dev/null
  watch_pid=""
done
[ -n "$watch_pid" ] || fail "the root window could not be watched: $(cat "$scratch/windows")"

x_start_shell "$scratch/shell.log" "$shell" --data "$data" --scale 1 ||
  fail "the shell made no window: $(cat "$scratch/shell.log")"
x_shell_window "$reference" >/dev/null ||
  fail "no window of the shell showed the first desktop: $(cat "$scratch/shell.log")"
cp "$scratch/windows" "$scratch/windows.shown"
kill -TERM "$shell_pid"
x_shell_ends "$scratch/shell.log"
# The shell's window is destroyed as it ends; the watcher has seen everything once it has.
for _ in $(seq 100); do
  grep -q '^destroy' "$scratch/windows" && break
  sleep 0.1
done

made=$(grep -c '^create' "$scratch/windows")
hidden_early=$(grep '^unmap' "$scratch/windows.shown")
[ "$made" -eq 1 ] || fail "$made windows were made: $(tr '\n' ' ' <"$scratch/windows")"
[ -z "$hidden_early" ] || fail "a window was hidden while the shell ran: $(tr '\n' ' ' <"$scratch/windows")"
echo "one_window: one window made, shown once"
