#!/bin/sh
# Installs what building (and, with "test", testing) the shell needs on Debian 12, and nothing
# that is already there. Installing needs root or sudo.
#
#   scripts/setup.sh run     compiler, CMake, the SDL 1.2 API (sdl12-compat over SDL2)
#   scripts/setup.sh test    the above, GoogleTest, Google Benchmark, clang's fuzzer runtime,
#                            the libraries of the data tools (FreeType, zlib) and those the
#                            classic SDL 1.2 runtime needs
set -eu

run_packages="g++ make cmake pkg-config libsdl1.2-compat-dev"
# The classic SDL 1.2 runtime the tests also run on is unpacked by scripts/classic-sdl.sh; its
# own dependencies are installed here.
test_packages="libgtest-dev libbenchmark-dev clang libclang-rt-14-dev libfreetype-dev zlib1g-dev
  libasound2 libcaca0 libpulse0 libx11-6 libxext6"

case "${1:-run}" in
  run) wanted=$run_packages ;;
  test) wanted="$run_packages $test_packages" ;;
  *) echo "usage: scripts/setup.sh [run|test]" >&2; exit 2 ;;
esac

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
