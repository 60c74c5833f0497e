#!/bin/bash
# Makes the sysroot of the MIPS cross build: Debian's mipsel packages of the libraries the shell
# and its tests need (SDL 1.2 through sdl12-compat, with SDL2 and what they need at run time;
# zlib, libpng, GoogleTest), downloaded and unpacked, never installed, into
#
#   ${VANTREL_CACHE:-$HOME/.cache/vantrel}/mipsel-sysroot
#
# A stamp beside it names the packages and their versions; while they match, later runs reuse
# the folder at once. Progress goes to standard error, and the folder alone to standard output:
#
#   sysroot=$(scripts/mipsel-sysroot.sh)
#
# Needs what `scripts/setup.sh mips` installs, and the network when the packages change.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/lib.sh"
arch=mipsel

# The runtime libraries come as the closure of these packages; the development packages are
# taken alone (their dependencies would bring a second C library's headers).
runtime_packages="libsdl1.2-compat libsdl1.2-compat-shim zlib1g libpng16-16"
dev_packages="libsdl1.2-compat-dev zlib1g-dev libgtest-dev libpng-dev"

sysroot=$VANTREL_CACHE/mipsel-sysroot
stamp=$VANTREL_CACHE/mipsel-sysroot.debs
say() { echo "mipsel-sysroot: $*" >&2; }

# apt as seen from a mipsel machine with nothing installed: the resolver then names every
# package of a closure.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
: >"$scratch/status"
# shellcheck disable=SC2206  # the shared options are meant to split
apt_mipsel=(-q -o "APT::Architecture=$arch" -o "APT::Architectures::=$arch"
  -o "Dir::State::Status=$scratch/status" $VANTREL_APT_OPTIONS)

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
  # shellcheck disable=SC2086
  fetch_debs "$scratch/debs" -q -o "APT::Architecture=$arch" -o "APT::Architectures::=$arch" \
    -o "Dir::State::Status=$scratch/status" $packages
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
    say "relinked ${link#"$new"} -> $up${target#/}"
  done
  rm -rf "$sysroot"
  mv "$new" "$sysroot"
}

mkdir -p "$VANTREL_CACHE"
if ! resolve; then
  # A package the lists do not know, or lists from before the architecture was added.
  "$root/scripts/setup.sh" mips-refresh >&2
  resolve
fi
if [ -d "$sysroot" ] && [ -f "$stamp" ] && cmp -s "$stamp" "$scratch/wanted"; then
  say "reused: the unpacked packages are current ($(wc -l <"$stamp") packages)"
else
  rm -f "$stamp"
  if ! download >&2; then
    # Lists older than the archive name files it no longer has.
    "$root/scripts/setup.sh" mips-refresh >&2
    resolve
    download >&2
  fi
  unpack
  cp "$scratch/wanted" "$stamp"
  say "made: unpacked $(wc -l <"$stamp") packages: $packages"
fi
echo "$sysroot"
