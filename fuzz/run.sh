#!/bin/sh
# Builds the font fuzzer with clang (libFuzzer, ASan, UBSan) and runs it on the committed seed
# corpus; new inputs go to a scratch folder, the corpus stays as committed.
#   fuzz/run.sh SECONDS              run for that long (CI runs a short while)
#   fuzz/run.sh -runs=N              or any libFuzzer options, e.g. -runs=10000000
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_FUZZ_BUILD:-$root/build-fuzz}
case "${1:-30}" in
  -*) options="$*" ;;
  *) options="-max_total_time=${1:-30}" ;;
esac
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON -DVANTREL_TESTS=OFF \
  -DVANTREL_BENCH=OFF -DVANTREL_TOOLS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_font -j "$(nproc)" >/dev/null
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# shellcheck disable=SC2086  # the options are meant to split
"$build/fuzz/fuzz_font" $options -rss_limit_mb=4096 -print_final_stats=1 "$found" \
  "$root/fuzz/corpus/font"
