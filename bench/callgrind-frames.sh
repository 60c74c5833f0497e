#!/bin/sh
# Instructions per frame of each scene of bench_frames, counted by callgrind (valgrind), which
# does not depend on the machine's load. Only the frames are counted, not the start-up.
#   bench/callgrind-frames.sh [PATH/TO/bench_frames] [FRAMES]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/bench/bench_frames}
frames=${2:-50}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%-12s %14s\n' scene instructions/frame
for scene in desktop knight calculator menu floor; do
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/$scene" \
    "$bench" --scene "$scene" --frames "$frames" >/dev/null 2>&1
  total=$(sed -n 's/^totals: *//p' "$out/$scene")
  printf '%-12s %14d\n' "$scene" $((total / frames))
done
