#!/bin/sh
# Makes the reference frames anew after an intended change of what the shell draws: the README's
# tour (tests/recordings/readme-tour.vrec), replayed by the screenshot tool, on every screen the
# tests compare: the SDL 1.2 API over SDL 2 at the display's 32 bits into docs/frames/32, and the
# classic SDL 1.2 runtime at 16 and 8 bits into docs/frames/16 and docs/frames/8; and the
# recorded session (tests/recordings/session.vrec) into tests/recordings/session/32, 16 and 8.
# Look at the pictures before committing them.
#
#   scripts/frames.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
classic=$("$root/scripts/classic-sdl.sh" "$root/build-classic-sdl")
cmake -S "$root" -B "$root/build" -DVANTREL_TOOLS=ON >/dev/null
cmake --build "$root/build" --target vantrel-shots -j "$(nproc)"
shots=$root/build/tools/shots/vantrel-shots
recordings=$root/tests/recordings
for pair in "readme-tour.vrec docs/frames" "session.vrec tests/recordings/session"; do
  set -- $pair
  for depth in 32 16 8; do
    mkdir -p "$root/$2/$depth"
  done
  SDL_VIDEODRIVER=dummy "$shots" --recording "$recordings/$1" "$root/$2/32" >/dev/null
  for depth in 16 8; do
    LD_LIBRARY_PATH=$classic SDL_VIDEODRIVER=dummy "$shots" --recording "$recordings/$1" \
      --screen-depth "$depth" "$root/$2/$depth" >/dev/null
  done
  echo "frames: $2/32, 16 and 8 written"
done
