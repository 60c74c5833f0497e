#!/bin/sh
# Runs the browser tests: installs what is missing (scripts/setup.sh web), builds SDL 2 for
# WebAssembly once into the cache (scripts/sdl2-wasm.sh), builds the harness's proof page into
# build-web-proof/, installs the harness's npm packages when the lock file changed (npm ci into
# tests/web/node_modules), then runs every tests/web/*.test.mjs in headless Chromium.
#
#   scripts/test-web.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" web

echo "== proof page"
proof=$("$root/tests/web/proof/build.sh" "$root/build-web-proof" | tail -n 1)

echo "== npm packages of the harness"
cd "$root/tests/web"
if cmp -s package-lock.json node_modules/.vantrel-lock 2>/dev/null; then
  echo "up to date"
else
  npm ci --no-audit --no-fund
  cp package-lock.json node_modules/.vantrel-lock
fi

echo "== browser tests"
VANTREL_WEB_PROOF=$proof node --test ./*.test.mjs
