#!/bin/sh
# Builds the Debian package of the shell, build-package/vantrel_VERSION_ARCH.deb: a release
# build that names no folder of this checkout, installed into a staging root under /usr, the
# binary stripped, the manual page compressed, the copyright and changelog files Debian asks
# for, and the dependencies dpkg-shlibdeps finds, with the SDL 1.2 API open to both of Debian's
# libraries that provide it.
# Then lintian checks it; an error fails the script.
#
#   scripts/package.sh            build the package and check it with lintian
#   scripts/package.sh --check    also unpack it with dpkg -x into a scratch root and start
#                                 the unpacked shell from another working directory (CI)
#
# The maintainer named in the package is $VANTREL_MAINTAINER, else the one below.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-package
stage=$build/stage
maintainer=${VANTREL_MAINTAINER:-"Vantrel developers <vantrel@example.org>"}
# Built against the SDL 1.2 API over SDL 2; the classic library runs the same binary.
sdl_depends="libsdl1.2-compat (>= 1.2.60) | libsdl1.2debian (>= 1.2.15)"

# Debian's own compiler and linker flags, with every hardening it knows.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF -DVANTREL_TOOLS=OFF -DVANTREL_EXAMPLES=OFF \
  -DVANTREL_SANITIZE=OFF -DVANTREL_FIND_BUILT_DATA=OFF >/dev/null
cmake --build "$build" --target vantrel -j "$(nproc)" >/dev/null
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" >/dev/null
# Stripped as Debian's own packaging strips: no symbols, no compiler notes.
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$stage/usr/bin/vantrel"

# What the build says of itself: version, web page, licence; the words of the description.
version=$("$stage/usr/bin/vantrel" --version | sed -n 's/^vantrel //p')
arch=$(dpkg --print-architecture)
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
homepage=$(cache_value VANTREL_HOMEPAGE)
licence=$(cache_value VANTREL_LICENSE)
metainfo=$(ls "$stage"/usr/share/metainfo/*.metainfo.xml)
summary=$(sed -n 's:.*<summary>\(.*\)</summary>.*:\1:p' "$metainfo")
# The description's first paragraph, as the control file's indented lines.
long=$(awk '/<p>/ { on = 1; next } /<\/p>/ { exit } on { sub(/^ */, ""); print }' "$metainfo" |
  fmt -w 78 | sed 's/^/ /')

# The package's dates are those of the last commit, so a rebuild gives the same files.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
docs=$stage/usr/share/doc/vantrel
mkdir -p "$docs"
gzip -9n "$stage/usr/share/man/man1/vantrel.1"
cat >"$docs/copyright" <<COPYRIGHT
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vantrel
Source: $homepage

Files: *
Copyright: $(date -u -d "@$epoch" +%Y) the Vantrel developers
License: $licence
COPYRIGHT
{
  echo "vantrel ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- $maintainer  $(date -R -u -d "@$epoch")"
} | gzip -9n >"$docs/changelog.gz"

# dpkg-shlibdeps reads a control file from debian/ of its working directory.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/debian"
printf 'Source: vantrel\n\nPackage: vantrel\nArchitecture: any\n' >"$scratch/debian/control"
shlibs=$(cd "$scratch" && dpkg-shlibdeps -O -xlibsdl1.2-compat -xlibsdl1.2debian \
  "$stage/usr/bin/vantrel" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')

mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k 2) >"$stage/DEBIAN/md5sums"
cat >"$stage/DEBIAN/control" <<CONTROL
Package: vantrel
Version: $version
Architecture: $arch
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $shlibs, $sdl_depends
Section: x11
Priority: optional
Homepage: $homepage
Description: $summary
$long
CONTROL

deb=$build/vantrel_${version}_${arch}.deb
SOURCE_DATE_EPOCH=$epoch dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "package: $deb ($(stat -c %s "$deb") bytes)"
# lintian's tags, one a line; any error fails.
lintian --no-cfg --tag-display-limit 0 "$deb" | tee "$build/lintian.txt"
if grep -q '^E: ' "$build/lintian.txt"; then
  echo "package: lintian reports errors" >&2
  exit 1
fi

[ "${1:-}" = --check ] || exit 0
# Nothing of the build tree: only what the program installs, under /usr, and no file that
# names the checkout.
dpkg-deb --contents "$deb" | awk '{ print $6 }' | grep -v -E \
  '^\./(usr/(bin/.*|share/((vantrel|applications|icons|man|metainfo|doc)/.*)?)?)?$' && {
  echo "package: unexpected files in $deb" >&2
  exit 1
}
dpkg -x "$deb" "$scratch/root"
if grep -r -q -F "$root" "$scratch/root"; then
  echo "package: $deb names this checkout ($root)" >&2
  exit 1
fi
sh "$root/tests/start_from_elsewhere.sh" "$scratch/root/usr/bin/vantrel"
