#!/bin/bash
# What a build of the shell costs on a real X display (Xvfb, 1280 x 800) as a person leaves it,
# measured from outside: the process's CPU time (user + system, from /proc) over SECONDS in each
# scene, as a share of one core, and its frame rate (frames counted by bench/display/frames.c,
# preloaded). The shell runs as it starts for a user: at scale 2, with vsync. Scenes, entered
# with clicks through XTEST (xdotool):
#   desktop     the first desktop, nothing moving
#   mouse       the first desktop, the pointer moving over it at 125 events a second
#   tour        the Knight's Tour open
#   calculator  the calculator and the About window open
#   menu        the Start menu open over the Knight's Tour
# With BARE_LOOP (build/bench/bare_loop of the same build), the plainest 60 Hz loop on the same
# library is measured first in the same run, idle and with the pointer moving over it.
# Needs xvfb, xdotool, libx11-dev and libxtst-dev.
#
#   bench/display/measure.sh PATH/TO/vantrel [SECONDS] [BARE_LOOP]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
vantrel=$(realpath "$1")
seconds=${2:-10}
bare=${3:-}
rate=125
scale=2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/frames.so" "$root/bench/display/frames.c" -ldl
gcc -O2 -o "$work/flood" "$root/bench/input/flood.c" -lX11 -lXtst

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
xdotool mousemove 1279 799


cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
frames() { tr -d ' ' <"$work/frames"; }
click() {  # at shell coordinates, then a pause for the frames that follow
  xdotool mousemove $((X + $1 * scale)) $((Y + $2 * scale))
  sleep 0.1
  xdotool click 1
  sleep "${3:-0.5}"
}
park() { xdotool mousemove 1279 799; sleep 0.5; }  # the pointer off the window
# measure SCENE [COMMAND...]: CPU and frames over the seconds, with COMMAND running meanwhile.
measure() {
  local scene=$1 t0 f0 c0 t1 f1 c1
  shift
  sleep 1
  t0=$(date +%s.%N) f0=$(frames) c0=$(cpu_ticks)
  if [ $# -gt 0 ]; then "$@" >/dev/null; else sleep "$seconds"; fi
  t1=$(date +%s.%N) f1=$(frames) c1=$(cpu_ticks)
  awk -v s="$scene" -v t="$(echo "$t1 - $t0" | bc)" -v c=$((c1 - c0)) -v f=$((f1 - f0)) \
    -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "%-11s %6.1f%% of a core %7.1f frames/s\n", s, 100 * c / hz / t, f / t }'
}

# start PROGRAM ARGS...: starts it with the frame counter, finds its window.
start() {
  rm -f "$work/frames"
  VANTREL_FRAMES_FILE=$work/frames LD_PRELOAD=$work/frames.so "$@" >/dev/null 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

echo "load before: $(cat /proc/loadavg)"
if [ -n "$bare" ]; then
  echo "$(basename "$bare") on Xvfb at scale $scale, $seconds s a scene"
  start "$(realpath "$bare")" "$scale"
  park
  measure bare-idle
  measure bare-mouse "$work/flood" "$rate" "$seconds" $((X + 40 * scale)) $((Y + 40 * scale)) \
    $((300 * scale)) $((150 * scale)) signal "$pid" 0
  kill -TERM "$pid"
  wait "$pid" || true
fi

echo "$(basename "$vantrel") on Xvfb at scale $scale, $seconds s a scene"
start "$vantrel" --data "$root/data" --scale "$scale"
park
measure desktop
# The pointer over the desktop's free middle, away from the taskbar.
measure mouse "$work/flood" "$rate" "$seconds" $((X + 40 * scale)) $((Y + 40 * scale)) \
  $((300 * scale)) $((150 * scale)) signal "$pid" 0
click 440 260 0.8  # Start
click 392 22 0.5   # "KnightsTour"
park
measure tour
click 440 260 0.8  # Start
click 392 60 0.5   # "voZividerevi"
park
measure calculator
xdotool key q      # back to the first desktop, where the tour is open
click 440 260 1    # Start
park
measure menu
kill -TERM "$pid"
wait "$pid" || true
echo "load after: $(cat /proc/loadavg)"
