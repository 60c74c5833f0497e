#!/bin/sh
# Starts an installed or unpacked shell from a working directory of no data, without a display,
# lets it run for a second and quits it with SIGTERM: it must still be running then (it found
# its data where it was installed), end with status 0 and write nothing on standard error.
#   start_from_elsewhere.sh PATH/TO/vantrel
set -u
vantrel=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
SDL_VIDEODRIVER=dummy "$vantrel" >"$scratch/out" 2>"$scratch/err" &
pid=$!
sleep 1
if ! kill -TERM "$pid" 2>/dev/null; then
  wait "$pid"
  echo "FAIL: $vantrel ended by itself with status $?: $(cat "$scratch/err")"
  exit 1
fi
wait "$pid"
status=$?
if [ "$status" -ne 0 ] || [ -s "$scratch/err" ]; then
  echo "FAIL: $vantrel quit with status $status: $(cat "$scratch/err")"
  exit 1
fi
echo "$vantrel started from $scratch and quit cleanly"
