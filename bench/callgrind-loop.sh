#!/bin/sh
# Instructions a frame of the whole process (the shell, the media library, everything it runs),
# counted by callgrind (valgrind) under the dummy driver: each scene of loop_frames is run for
# FEW and for MANY frames, and the difference divided by the frames between, which leaves out
# the start-up and the shutdown. The figures do not depend on the machine's load.
#   bench/callgrind-loop.sh [PATH/TO/loop_frames] [FEW] [MANY]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/bench/loop_frames}
few=${2:-100}
many=${3:-400}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
count() {  # scene frames: the whole process's instructions
  valgrind --tool=callgrind --callgrind-out-file="$out/$1-$2" "$bench" "$1" "$2" >/dev/null 2>&1
  sed -n 's/^totals: *//p' "$out/$1-$2"
}
printf '%-10s %14s\n' scene instructions/frame
for scene in idle pointer; do
  a=$(count "$scene" "$few")
  b=$(count "$scene" "$many")
  printf '%-10s %14d\n' "$scene" $(((b - a) / (many - few)))
done
