#!/bin/sh
# Measures the shell's frame time in the browser: builds the benchmark page (bench/web_frames.cpp)
# with the page's build and runs it in headless Chromium (tests/web/bench.mjs). Compare with the
# native build/bench/bench_frames; docs/performance.md has both. With "idle", measures instead
# what the shell's page itself costs as a person leaves it, scene by scene (tests/web/idle.mjs).
#
#   scripts/web-bench.sh
#   scripts/web-bench.sh idle [SECONDS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib.sh"
"$root/scripts/web.sh" >/dev/null
use_debian_node_modules
cd "$root/tests/web"
[ -d node_modules ] || npm ci --no-audit --no-fund
if [ "${1:-}" = idle ]; then
  exec node idle.mjs "$root/build-web/page" "${2:-10}"
fi
cmake --build "$root/build-web" --target vantrel-bench -j "$(nproc)" >/dev/null
node bench.mjs "$root/build-web"
