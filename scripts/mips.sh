#!/bin/bash
# Checks the shell on the handheld's CPU, 32-bit little-endian MIPS, from an x86-64 Debian 12
# machine: cross-builds it with Debian's mipsel compiler, runs every test under qemu's user-mode
# emulator, and compares the screenshot tool's frames, and the frames of the recorded session
# replayed by the shell, with those of an x86-64 build, byte for byte. qemu stops a program with
# SIGBUS on a misaligned word access, so a green run also says there is none on the paths the
# tests and the tour take.
#
#   scripts/mips.sh
#
# Installs what is missing (scripts/setup.sh mips). The mipsel libraries come from
# scripts/mipsel-sysroot.sh, unpacked once into ${VANTREL_CACHE:-$HOME/.cache/vantrel}. Builds go
# to build-mips/ (cross) and, when build/ has no screenshot tool, build-host-shots/ (x86-64).
# Ends non-zero on any failure.
set -euo pipefail
started=$(date +%s)
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
triplet=mipsel-linux-gnu
# What the guest's loader searches: sdl12-compat's libSDL sits in a folder of its own.
guest_library_path="/usr/lib/$triplet/sdl12-compat:/usr/lib/$triplet:/lib/$triplet"
cross_build=$root/build-mips
frames_dir=$cross_build/frames

"$root/scripts/setup.sh" mips
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== mipsel libraries"
sysroot=$("$root/scripts/mipsel-sysroot.sh")
emulator=(qemu-mipsel -L "$sysroot" -E "LD_LIBRARY_PATH=$guest_library_path")

echo "== cross build in $cross_build"
cmake -S "$root" -B "$cross_build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$triplet.cmake" \
  -DVANTREL_MIPSEL_SYSROOT="$sysroot" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
  -DVANTREL_TESTS=ON -DVANTREL_TOOLS=ON -DVANTREL_BENCH=OFF -DVANTREL_FUZZ=OFF \
  -DVANTREL_SANITIZE=OFF >/dev/null
cmake --build "$cross_build" -j "$jobs" 2>&1 | tee "$cross_build/build.log"
warnings=$(grep -c 'warning:' "$cross_build/build.log" || true)

echo "== tests under qemu-mipsel"
status=0
ctest --test-dir "$cross_build" --output-on-failure -j "$jobs" \
  --output-log "$cross_build/ctest.log" || status=1
counts=$(sed -n 's/.* tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 \2/p' \
  "$cross_build/ctest.log" | tail -n 1)
tests_failed=${counts% *}
tests_run=${counts#* }
if [ -z "$counts" ] || [ "$tests_run" -eq 0 ]; then
  echo "mips: ctest ran no test" >&2
  tests_failed=0
  tests_run=0
  status=1
fi

echo "== frames of the screenshot tool, mipsel against x86-64"
# The x86-64 tool: build/'s when that is a plain build that has it, else a build of its own.
if [ -x "$root/build/tools/shots/vantrel-shots" ] &&
  grep -q '^VANTREL_SANITIZE:BOOL=OFF$' "$root/build/CMakeCache.txt" 2>/dev/null; then
  host_build=$root/build
else
  host_build=$root/build-host-shots
  cmake -S "$root" -B "$host_build" -DVANTREL_TESTS=OFF -DVANTREL_TOOLS=ON -DVANTREL_BENCH=OFF \
    -DVANTREL_FUZZ=OFF -DVANTREL_SANITIZE=OFF >/dev/null
fi
echo "mips: the x86-64 screenshot tool and shell from ${host_build#"$root"/}/"
cmake --build "$host_build" --target vantrel-shots vantrel -j "$jobs"
rm -rf "$frames_dir"
mkdir -p "$frames_dir/x86-64" "$frames_dir/mipsel"
if ! "$host_build/tools/shots/vantrel-shots" "$frames_dir/x86-64" >"$frames_dir/x86-64.log"; then
  echo "mips: the x86-64 screenshot tool failed" >&2
  status=1
fi
if ! "${emulator[@]}" "$cross_build/tools/shots/vantrel-shots" "$frames_dir/mipsel" \
  >"$frames_dir/mipsel.log"; then
  echo "mips: the mipsel screenshot tool failed under qemu-mipsel" >&2
  status=1
fi
# The recorded session, replayed by each build's shell: its shots, every 10th frame and the last.
session=$root/tests/recordings/session.vrec
if ! "$host_build/vantrel" --data "$root/data" --replay "$session" \
  --replay-frames "$frames_dir/x86-64/session" --every 10 >>"$frames_dir/x86-64.log" 2>&1; then
  echo "mips: the x86-64 shell failed to replay $session" >&2
  status=1
fi
if ! "${emulator[@]}" "$cross_build/vantrel" --data "$root/data" --replay "$session" \
  --replay-frames "$frames_dir/mipsel/session" --every 10 >>"$frames_dir/mipsel.log" 2>&1; then
  echo "mips: the mipsel shell failed to replay $session under qemu-mipsel" >&2
  status=1
fi
frames=0
frames_differing=0
(cd "$frames_dir/x86-64" && find . -name '*.png' | sort) >"$scratch/x86-64.list"
(cd "$frames_dir/mipsel" && find . -name '*.png' | sort) >"$scratch/mipsel.list"
if ! cmp -s "$scratch/x86-64.list" "$scratch/mipsel.list"; then
  echo "mips: the two builds wrote different files:" >&2
  diff "$scratch/x86-64.list" "$scratch/mipsel.list" >&2 || true
  status=1
fi
while IFS= read -r frame; do
  frames=$((frames + 1))
  if ! cmp "$frames_dir/x86-64/$frame" "$frames_dir/mipsel/$frame"; then
    frames_differing=$((frames_differing + 1))
    status=1
  fi
done <"$scratch/x86-64.list"
if [ "$frames" -eq 0 ]; then
  echo "mips: the screenshot tool wrote no frame" >&2
  status=1
fi

elapsed=$(($(date +%s) - started))
echo "== mips summary"
echo "time: $((elapsed / 60)) min $((elapsed % 60)) s"
echo "cross-build warnings: $warnings"
echo "tests under qemu-mipsel: $tests_run run, $((tests_run - tests_failed)) passed"
echo "frames compared byte for byte with x86-64: $frames, $frames_differing differing"
echo "mips: $((tests_run - tests_failed)) passed, $tests_failed failed"
if [ "$warnings" -ne 0 ]; then
  status=1
fi
exit "$status"
