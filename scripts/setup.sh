#!/bin/sh
# Installs what building (and, with "test", testing) the shell needs on Debian 12, and nothing
# that is already there. Installing needs root or sudo.
#
#   scripts/setup.sh run     compiler, CMake, the SDL 1.2 API (sdl12-compat over SDL2)
#   scripts/setup.sh test    the above, GoogleTest, Google Benchmark, clang's fuzzer runtime
#                            and the libraries of the data tools (FreeType, zlib)
#   scripts/setup.sh web     what the web build and its browser test need: CMake, Emscripten,
#                            Chromium, the tools that fetch and unpack Debian's SDL 2 sources,
#                            and Node.js with npm when no node is installed
set -eu

run_packages="g++ make cmake pkg-config libsdl1.2-compat-dev"
test_packages="libgtest-dev libbenchmark-dev clang libclang-rt-14-dev libfreetype-dev zlib1g-dev"
web_packages="make cmake pkg-config emscripten chromium dpkg-dev xz-utils"

case "${1:-run}" in
  run) wanted=$run_packages ;;
  test) wanted="$run_packages $test_packages" ;;
  web) wanted=$web_packages ;;
  *) echo "usage: scripts/setup.sh [run|test|web]" >&2; exit 2 ;;
esac
# A node and npm from elsewhere (a vendor's nodejs package, say) serve as well as Debian's, and
# Debian's npm would fight with them, so these two are asked for only when the commands are missing.
if [ "${1:-run}" = web ]; then
  command -v node >/dev/null 2>&1 || wanted="$wanted nodejs"
  command -v npm >/dev/null 2>&1 || wanted="$wanted npm"
fi

missing=""
for package in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
if [ -z "$missing" ]; then
  echo "setup: every package needed is installed"
  exit 0
fi

echo "setup: installing with apt-get:$missing"
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "setup: run as root or install sudo, or install these packages yourself:$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# shellcheck disable=SC2086  # the package list is meant to split
$as_root apt-get update -q
# shellcheck disable=SC2086
$as_root apt-get install -y -q --no-install-recommends $missing
