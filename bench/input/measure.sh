#!/bin/bash
# How a build of the shell keeps up with a fast mouse on a real X display (Xvfb), measured from
# outside with XTEST (bench/input/flood.c):
#   click  with the calculator open and "1" typed, the pointer moves at RATE events a second and
#          a click on "+" comes half way: the time until the shell prints the line "1";
#   quit   the pointer moves at RATE events a second and SIGTERM comes half way: the time until
#          the process has ended (given up after 20 s);
#   burst  3,000 clicks as fast as XTEST sends them, then SIGTERM: the time until it has ended.
# Each is run RUNS times. Needs xvfb, xdotool, libx11-dev and libxtst-dev.
#
#   bench/input/measure.sh PATH/TO/vantrel [RATE] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
vantrel=$(realpath "$1")
rate=${2:-1000}
runs=${3:-5}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
gcc -O2 -o "$work/flood" "$root/bench/input/flood.c" -lX11 -lXtst

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
export DISPLAY=$display
sleep 1
export SDL12COMPAT_SYNC_TO_VBLANK=${SDL12COMPAT_SYNC_TO_VBLANK:-1}

clock() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# start: the shell at scale 1, its lines timestamped into $work/out; sets pid, wx, wy.
start() {
  : >"$work/out"
  "$vantrel" --data "$root/data" --scale 1 2>/dev/null > >(while IFS= read -r line; do
    echo "$(clock) $line"
  done >>"$work/out") &
  pid=$!
  disown "$pid"  # no job notice when a run that would not end is killed
  local window
  window=$(xdotool search --sync --name Vantrel | head -n 1)
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$window")"
  wx=$X wy=$Y
}
tap() {  # a click at shell coordinates
  xdotool mousemove $((wx + $1)) $((wy + $2))
  sleep 0.1
  xdotool click 1
  sleep "${3:-0.3}"
}
# gone_at: waits for the shell to end and prints when it had, or "still running".
gone_at() {
  for _ in $(seq 2500); do
    kill -0 "$pid" 2>/dev/null || { clock; return; }
    sleep 0.01
  done
  kill -9 "$pid" 2>/dev/null
  echo "still running"
}
# report RUN SENT GONE
report() {
  if [ "$3" = "still running" ]; then
    echo "run $1: still running 20 s after the signal"
  else
    echo "run $1: ended $(elapsed "$2" "$3") s after the signal"
  fi
}

echo "== click on \"+\" while the pointer moves at $rate events a second"
start
tap 440 260 0.8  # Start
tap 392 60 0.8   # the calculator's entry
for run in $(seq "$runs"); do
  tap 45 70        # "1"
  lines=$(wc -l <"$work/out")
  clicked=$("$work/flood" "$rate" 4 $((wx + 250)) $((wy + 120)) 200 100 click $((wx + 95)) $((wy + 97)))
  printed=""
  for _ in $(seq 100); do  # up to 10 s more
    printed=$(tail -n +$((lines + 1)) "$work/out" | head -n 1 | cut -d' ' -f1)
    [ -n "$printed" ] && break
    sleep 0.1
  done
  if [ -n "$printed" ]; then
    echo "run $run: $(elapsed "$clicked" "$printed") s"
  else
    echo "run $run: no line 12 s after the click"
  fi
done
kill -TERM "$pid"; wait "$pid" 2>/dev/null || true

echo "== SIGTERM while the pointer moves at $rate events a second"
for run in $(seq "$runs"); do
  start
  "$work/flood" "$rate" 2 $((wx + 100)) $((wy + 50)) 300 150 signal "$pid" 15 >"$work/sent" &
  gone=$(gone_at)
  wait $!
  report "$run" "$(cat "$work/sent")" "$gone"
done

echo "== SIGTERM after 3,000 fast clicks"
for run in $(seq "$runs"); do
  start
  "$work/flood" 1 0 0 0 1 1 clicks 3000 $((wx + 300)) $((wy + 100)) >/dev/null
  sent=$(clock)
  kill -TERM "$pid"
  report "$run" "$sent" "$(gone_at)"
done
