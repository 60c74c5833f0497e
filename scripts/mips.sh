#!/bin/bash
# Checks the shell on the handheld's CPU, 32-bit little-endian MIPS, from an x86-64 Debian 12
# machine: cross-builds it with Debian's mipsel compiler, runs every test under qemu's user-mode
# emulator, and compares the screenshot tool's frames with those of an x86-64 build, byte for
# byte. qemu stops a program with SIGBUS on a misaligned word access, so a green run also says
# there is none on the paths the tests and the tour take.
#
#   scripts/mips.sh
#
# Installs what is missing (scripts/setup.sh mips). The mipsel libraries (SDL 1.2 through
# sdl12-compat, with SDL2 and what they need at run time; zlib, libpng, GoogleTest) are
# downloaded from Debian and unpacked, never installed, into
# ${VANTREL_CACHE:-$HOME/.cache/vantrel}/mipsel-sysroot, which later runs reuse until the
# packages or their versions change. Builds go to build-mips/ (cross) and, when build/ has no
# screenshot tool, build-host-shots/ (x86-64). Ends non-zero on any failure.
set -euo pipefail
started=$(date +%s)
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
arch=mipsel
triplet=mipsel-linux-gnu

# The runtime libraries come as the closure of these packages; the development packages are
# taken alone (their dependencies would bring a second C library's headers).
runtime_packages="libsdl1.2-compat libsdl1.2-compat-shim zlib1g libpng16-16"
dev_packages="libsdl1.2-compat-dev zlib1g-dev libgtest-dev libpng-dev"
# What the guest's loader searches: sdl12-compat's libSDL sits in a folder of its own.
guest_library_path="/usr/lib/$triplet/sdl12-compat:/usr/lib/$triplet:/lib/$triplet"

cache=${VANTREL_CACHE:-$HOME/.cache/vantrel}
sysroot=$cache/mipsel-sysroot
stamp=$cache/mipsel-sysroot.debs
cross_build=$root/build-mips
frames_dir=$cross_build/frames

"$root/scripts/setup.sh" mips

# apt as seen from a mipsel machine with nothing installed: the resolver then names every
# package of a closure. No package cache is written, so the host's apt is left as it is.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
: >"$scratch/status"
apt_mipsel=(-q -o "APT::Architecture=$arch" -o "APT::Architectures::=$arch"
  -o "Dir::State::Status=$scratch/status" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=)
if [ "$(id -u)" -eq 0 ]; then
  apt_mipsel+=(-o APT::Sandbox::User=root)  # the cache folder may be closed to apt's own user
fi

# Sets $packages to every package to unpack and writes the .deb files they come as to
# $scratch/wanted, one "file hash" a line, sorted.
resolve() {
  local closure
  # shellcheck disable=SC2086  # the lists are meant to split
  closure=$(apt-get install --simulate --no-install-recommends "${apt_mipsel[@]}" \
    $runtime_packages | sed -n 's/^Inst \([^ ]*\) .*/\1/p' | tr '\n' ' ') || return 1
  [ -n "${closure// /}" ] || return 1
  packages="$closure$dev_packages"
  # shellcheck disable=SC2086
  apt-get download --print-uris "${apt_mipsel[@]}" $packages |
    awk '{ print $2, $4 }' | sort >"$scratch/wanted"
}

download() {
  rm -rf "$scratch/debs"
  mkdir "$scratch/debs"
  # shellcheck disable=SC2086
  (cd "$scratch/debs" && apt-get download "${apt_mipsel[@]}" -q=2 $packages)
}

# Unpacks the downloaded packages into a new folder and puts it in place of the old one.
unpack() {
  local new=$sysroot.new link target up
  rm -rf "$new"
  mkdir -p "$new"
  for deb in "$scratch/debs"/*.deb; do
    dpkg -x "$deb" "$new"
  done
  # Absolute links (libz.so -> /lib/...) would leave the folder for the build machine's files:
  # each becomes a relative link to the same path inside the folder.
  find "$new" -type l -lname '/*' -print | while IFS= read -r link; do
    target=$(readlink "$link")
    up=$(printf '%s\n' "${link#"$new"/}" | sed 's|[^/]*/|../|g; s|[^/]*$||')
    ln -sfn "$up${target#/}" "$link"
    echo "mips: relinked ${link#"$new"} -> $up${target#/}"
  done
  rm -rf "$sysroot"
  mv "$new" "$sysroot"
}

echo "== mipsel libraries in $sysroot"
mkdir -p "$cache"
if ! resolve; then
  # A package the lists do not know, or lists from before the architecture was added.
  "$root/scripts/setup.sh" mips-refresh
  resolve
fi
if [ -d "$sysroot" ] && [ -f "$stamp" ] && cmp -s "$stamp" "$scratch/wanted"; then
  sysroot_state="reused"
  echo "mips: the unpacked packages are current ($(wc -l <"$stamp") packages)"
else
  sysroot_state="made"
  rm -f "$stamp"
  if ! download; then
    # Lists older than the archive name files it no longer has.
    "$root/scripts/setup.sh" mips-refresh
    resolve
    download
  fi
  unpack
  cp "$scratch/wanted" "$stamp"
  echo "mips: unpacked $(wc -l <"$stamp") packages: $packages"
fi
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
echo "mips: the x86-64 screenshot tool from ${host_build#"$root"/}/"
cmake --build "$host_build" --target vantrel-shots -j "$jobs"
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
frames=0
frames_differing=0
(cd "$frames_dir/x86-64" && ls) >"$scratch/x86-64.list"
(cd "$frames_dir/mipsel" && ls) >"$scratch/mipsel.list"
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
echo "time: $((elapsed / 60)) min $((elapsed % 60)) s (mipsel libraries $sysroot_state)"
echo "cross-build warnings: $warnings"
echo "tests under qemu-mipsel: $tests_run run, $((tests_run - tests_failed)) passed"
echo "frames compared byte for byte with x86-64: $frames, $frames_differing differing"
echo "mips: $((tests_run - tests_failed)) passed, $tests_failed failed"
if [ "$warnings" -ne 0 ]; then
  status=1
fi
exit "$status"
