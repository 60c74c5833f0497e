#!/bin/sh
# The layers stand on each other in one direction only: the platform (src/platform/) includes
# nothing of the shell; the core (the modules in src/) includes the platform but nothing of the
# host (src/host/); and no library links one above it. Prints each crossing and fails on any.
#
#   tests/layers.sh SOURCE_DIR LINKS_FILE
# LINKS_FILE has a line per library, "name dependency;dependency;...", as CMake writes it.
set -eu
[ $# -eq 2 ] || { echo "usage: tests/layers.sh SOURCE_DIR LINKS_FILE" >&2; exit 2; }
src=$1/src
links=$2
status=0

# Quoted includes of the files given that are not in the allowed folders.
crossings() {
  allowed=$1
  shift
  grep -H -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$@" |
    grep -v -E "#[[:space:]]*include[[:space:]]*\"($allowed)" || true
}

found=$(crossings 'platform/' "$src"/platform/*)
if [ -n "$found" ]; then
  echo "the platform includes what stands on it:"
  echo "$found"
  status=1
fi
found=$(grep -H -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"host/' "$src"/*.h "$src"/*.cpp || true)
if [ -n "$found" ]; then
  echo "the core includes the host:"
  echo "$found"
  status=1
fi

# Every library a library reaches through its links.
reaches() {
  seen=" "
  todo=$1
  while [ -n "$todo" ]; do
    set -- $todo
    todo=""
    for name in "$@"; do
      deps=$(awk -v n="$name" '$1 == n { print $2 }' "$links" | tr ';' ' ')
      for dep in $deps; do
        case "$seen" in *" $dep "*) continue ;; esac
        seen="$seen$dep "
        todo="$todo $dep"
      done
    done
  done
  echo "$seen"
}

for pair in "vantrel_platform vantrel_core" "vantrel_platform vantrel_host" \
  "vantrel_core vantrel_host"; do
  set -- $pair
  if ! grep -q "^$1 " "$links"; then
    echo "no link line for $1 in $links"
    status=1
  fi
  case "$(reaches "$1")" in
    *" $2 "*) echo "$1 links $2, which stands on it"; status=1 ;;
  esac
done

[ "$status" -eq 0 ] && echo "layers: platform <- core <- host, no crossing"
exit "$status"
