#!/bin/sh
# The browser tests: installs what is missing (scripts/setup.sh web), builds the shell's page
# (scripts/web.sh, SDL 2 for WebAssembly built once into the cache) and the harness's proof page,
# has the native screenshot tool replay each tests/web/NAME.vrec for the frames the page must
# show (into build-web/frames/NAME; the tool from build/, built there if missing), installs the
# harness's npm packages when the lock file changed (npm ci into tests/web/node_modules), then
# runs every tests/web/*.test.mjs in headless Chromium. VANTREL_WEB_SHOTS=docs makes the README's
# pictures of the page anew (docs/web-desktop.png, docs/web-phone.png).
#
#   scripts/test-web.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" web
"$root/scripts/setup.sh" test

echo "== the shell's page"
page=$("$root/scripts/web.sh" "$root/build-web/page" | tail -n 1)

echo "== the frames it must show, from the native shell"
if [ ! -x "$root/build/tools/shots/vantrel-shots" ]; then
  cmake -S "$root" -B "$root/build" -DVANTREL_TOOLS=ON >/dev/null
  cmake --build "$root/build" --target vantrel-shots -j "$(nproc)"
fi
frames=$root/build-web/frames
rm -rf "$frames"
mkdir -p "$frames"
for recording in "$root"/tests/web/*.vrec; do
  name=$(basename "$recording" .vrec)
  mkdir -p "$frames/$name"
  SDL_VIDEODRIVER=dummy "$root/build/tools/shots/vantrel-shots" \
    --recording "$recording" "$frames/$name" >/dev/null
done

echo "== the harness's proof page"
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
VANTREL_WEB_PROOF=$proof VANTREL_WEB_PAGE=$page VANTREL_WEB_FRAMES=$frames node --test ./*.test.mjs
