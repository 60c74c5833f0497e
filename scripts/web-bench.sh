#!/bin/sh
# Measures the shell's frame time in the browser: builds the benchmark page (bench/web_frames.cpp)
# with the page's build and runs it in headless Chromium (tests/web/bench.mjs). Compare with the
# native build/bench/bench_frames; docs/performance.md has both.
#
#   scripts/web-bench.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib.sh"
"$root/scripts/web.sh" >/dev/null
use_debian_node_modules
cmake --build "$root/build-web" --target vantrel-bench -j "$(nproc)" >/dev/null
cd "$root/tests/web"
[ -d node_modules ] || npm ci --no-audit --no-fund
node bench.mjs "$root/build-web"
