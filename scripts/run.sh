#!/bin/sh
# Sets up what is missing, builds the shell and starts it. Options go to the shell
# (try --help); the build lives in build/.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" run
cmake -S "$root" -B "$root/build" -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF -DVANTREL_TOOLS=OFF >/dev/null
cmake --build "$root/build" --target vantrel -j "$(nproc)"
exec "$root/build/vantrel" --data "$root/data" "$@"
