#!/bin/sh
# Installs what building (and, with "test", testing) the shell needs on Debian 12, and nothing
# that is already there. Installing needs root or sudo.
#
#   scripts/setup.sh run     compiler, CMake, the SDL 1.2 API (sdl12-compat over SDL2), libpng
#                            (a replay writes its frames as PNG pictures)
#   scripts/setup.sh test    the above, GoogleTest, Google Benchmark, clang's fuzzer runtime,
#                            the libraries of the data tools (FreeType, libpng), SDL 2 for the
#                            SDL 2 build, those the classic SDL 1.2 runtime needs, a real X
#                            display to try the shell on (Xvfb, xdotool, ImageMagick, and the
#                            X11 and XTEST headers the display benchmarks build with), and the
#                            validators of the installed files and the Debian package's tools
#                            (desktop-file-utils, appstream, man-db, dpkg-dev, lintian)
#   scripts/setup.sh mips    the "run" set, zlib and libpng for the screenshot tool, the
#                            32-bit little-endian MIPS cross compiler and qemu's user-mode
#                            emulator; also lets apt fetch mipsel packages (it adds the
#                            architecture and refreshes the package lists when they lack it)
#   scripts/setup.sh mips-refresh
#                            as "mips", and refreshes the package lists in any case (for a
#                            mipsel download that the lists name but the archive no longer has)
#   scripts/setup.sh web     what the web build and its browser test need: CMake, Emscripten,
#                            Chromium, the tools that fetch and unpack Debian's SDL 2 sources,
#                            and Node.js with npm when no node is installed
#
# No mipsel package is ever installed: scripts/mips.sh only downloads and unpacks them.
set -eu

run_packages="g++ make cmake pkg-config libsdl1.2-compat-dev libpng-dev"
# The classic SDL 1.2 runtime the tests also run on is unpacked by scripts/classic-sdl.sh; its
# own dependencies are installed here.
test_packages="libgtest-dev libbenchmark-dev clang libclang-rt-14-dev libfreetype-dev libpng-dev
  fonts-dejavu-core libsdl2-dev
  libasound2 libcaca0 libpulse0 libx11-6 libxext6
  xvfb xdotool imagemagick libx11-dev libxtst-dev
  desktop-file-utils appstream man-db dpkg-dev lintian"
mips_packages="zlib1g-dev libpng-dev gcc-mipsel-linux-gnu g++-mipsel-linux-gnu qemu-user"
mips_arch=mipsel
web_packages="make cmake pkg-config emscripten chromium dpkg-dev xz-utils"

mode=${1:-run}
case "$mode" in
  run) wanted=$run_packages ;;
  test) wanted="$run_packages $test_packages" ;;
  mips | mips-refresh) wanted="$run_packages $mips_packages" ;;
  web) wanted=$web_packages ;;
  *) echo "usage: scripts/setup.sh [run|test|mips|mips-refresh|web]" >&2; exit 2 ;;
esac
# A node and npm from elsewhere (a vendor's nodejs package, say) serve as well as Debian's, and
# Debian's npm would fight with them, so these two are asked for only when the commands are missing.
if [ "$mode" = web ]; then
  command -v node >/dev/null 2>&1 || wanted="$wanted nodejs"
  command -v npm >/dev/null 2>&1 || wanted="$wanted npm"
fi

missing=""
for package in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

# The mipsel side: is the architecture known to dpkg, and do apt's lists name its packages?
add_arch=no
refresh=no
case "$mode" in
  mips | mips-refresh)
    if ! dpkg --print-foreign-architectures | grep -qx "$mips_arch"; then
      add_arch=yes
      refresh=yes
    elif ! apt-cache show "libc6:$mips_arch" >/dev/null 2>&1; then
      refresh=yes
    fi
    [ "$mode" = mips-refresh ] && refresh=yes
    ;;
esac

if [ -z "$missing" ] && [ "$add_arch" = no ] && [ "$refresh" = no ]; then
  echo "setup: every package needed is installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "setup: run as root or install sudo, or do this yourself:" >&2
  [ "$add_arch" = no ] || echo "  dpkg --add-architecture $mips_arch" >&2
  echo "  apt-get update" >&2
  [ -z "$missing" ] || echo "  apt-get install$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if [ "$add_arch" = yes ]; then
  echo "setup: letting apt fetch $mips_arch packages (dpkg --add-architecture $mips_arch)"
  $as_root dpkg --add-architecture "$mips_arch"
fi
$as_root apt-get update -q
if [ -n "$missing" ]; then
  echo "setup: installing with apt-get:$missing"
  # shellcheck disable=SC2086  # the package list is meant to split
  $as_root apt-get install -y -q --no-install-recommends $missing
fi
