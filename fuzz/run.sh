#!/bin/sh
# Builds a fuzz target with clang (libFuzzer, ASan, UBSan) and runs it on its committed seed
# corpus (fuzz/corpus/TARGET); new inputs go to a scratch folder, the corpus stays as committed.
#   fuzz/run.sh [TARGET] SECONDS      run for that long (CI runs a short while)
#   fuzz/run.sh [TARGET] -runs=N      or any libFuzzer options, e.g. -runs=10000000
# TARGET is font (the font loader, the default), picture (picture loading) or recording (the
# recording reader).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTREL_FUZZ_BUILD:-$root/build-fuzz}
target=font
case "${1:-}" in
  font | picture | recording) target=$1; shift ;;
esac
case "${1:-30}" in
  -*) options="$*" ;;
  *) options="-max_total_time=${1:-30}" ;;
esac
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON -DVANTREL_TESTS=OFF \
  -DVANTREL_BENCH=OFF -DVANTREL_TOOLS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "fuzz_$target" -j "$(nproc)" >/dev/null
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# shellcheck disable=SC2086  # the options are meant to split
"$build/fuzz/fuzz_$target" $options -rss_limit_mb=4096 -print_final_stats=1 "$found" \
  "$root/fuzz/corpus/$target"
