#!/bin/sh
# Runs every build's test suite again and again on a busy machine, to find the tests that fail
# only now and then: each build folder's suite ROUNDS times in a row (ctest's until-fail, so a
# build stops at its first failure), beside LOAD busy loops that keep every core occupied, as
# CI's machine may be. Run scripts/test.sh first: it makes the build folders. Prints each
# build's rounds, time and result, and ends non-zero when any build failed.
#
#   scripts/flake-hunt.sh [--load N] [--rounds R] [BUILD-FOLDER...]
#
# Without folders it takes every build scripts/test.sh makes: build/ (the SDL 1.2 API over
# SDL 2 and classic SDL 1.2 at 16 and 8 bits), build-sdl2/ and build-asan/. Every build, since
# a fault may show on one library only: a quit lost while SDL 2 opened its window hung the SDL 2
# build's command-line test alone.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
load=2
rounds=10
while [ $# -gt 0 ]; do
  case "$1" in
    --load) load=${2:?--load takes a number}; shift 2 ;;
    --rounds) rounds=${2:?--rounds takes a number}; shift 2 ;;
    -*) echo "usage: scripts/flake-hunt.sh [--load N] [--rounds R] [BUILD-FOLDER...]" >&2; exit 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || set -- "$root/build" "$root/build-sdl2" "$root/build-asan"

loads=""
stop_loads() { for pid in $loads; do kill "$pid" 2>/dev/null; done; }
trap stop_loads EXIT INT TERM
i=0
while [ "$i" -lt "$load" ]; do
  sh -c 'while :; do :; done' &
  loads="$loads $!"
  i=$((i + 1))
done

failed=""
for build in "$@"; do
  [ -f "$build/CTestTestfile.cmake" ] || { echo "flake-hunt: $build is no build folder (run scripts/test.sh)" >&2; exit 2; }
  echo "== $build: $rounds rounds beside $load busy loops"
  start=$(date +%s)
  if ctest --test-dir "$build" --repeat "until-fail:$rounds" -j "$(nproc)" --timeout 600 \
    --output-on-failure >"$build/flake-hunt.log" 2>&1; then
    result=passed
  else
    result=FAILED
    failed="$failed $build"
  fi
  summary=$(grep -E "tests passed|tests failed" "$build/flake-hunt.log" | tail -n 1)
  echo "   $result after $(($(date +%s) - start)) s: $summary (log: $build/flake-hunt.log)"
  [ "$result" = passed ] || grep -E "\*\*\*|Failed|Timeout" "$build/flake-hunt.log" | head -n 20
done
if [ -n "$failed" ]; then
  echo "== flake-hunt: failures in$failed"
  exit 1
fi
echo "== flake-hunt: every build passed $rounds rounds"
