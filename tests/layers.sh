#!/bin/sh
# The layers stand on each other in one direction only, by includes and by links:
#
#   src/host/                     the host: program entry, command line, input back-end
#   src/vn, recording             the shell: start-up, frames, shutdown, the table of programs;
#                                 recordings of the frames' input, made and replayed
#   the programs                  every other module of src/ (knight, calc, about, ...) and the
#                                 examples' programs; no program includes another
#   src/vn_win                    the window manager
#   src/pixelbuffer, picture,     pixels, pictures and fonts, and the screen and fonts every
#       vnfont, screen            module draws with
#   src/config.h, src/platform/   what everything stands on; the platform includes nothing else
#
# A file may include what lies in its own layer or below it; within a layer the includes close
# no loop. No library links one above it. Prints each crossing and fails on any.
#
#   tests/layers.sh SOURCE_DIR LINKS_FILE
# LINKS_FILE has a line per library, "name dependency;dependency;...", as CMake writes it.
set -eu
[ $# -eq 2 ] || { echo "usage: tests/layers.sh SOURCE_DIR LINKS_FILE" >&2; exit 2; }
root=$1
src=$root/src
links=$2
status=0

# The layer of a module of the core, by name: higher stands on lower.
rank() {
  case "$1" in
    config) echo 0 ;;
    pixelbuffer | picture | vnfont | screen) echo 1 ;;
    vn_win) echo 2 ;;
    vn | recording) echo 4 ;;
    *) echo 3 ;;  # a program
  esac
}
layer_name() {
  case "$1" in
    0) echo "config" ;; 1) echo "pixels, pictures and fonts" ;; 2) echo "windows" ;;
    3) echo "programs" ;; 4) echo "the shell's start-up and frames" ;;
  esac
}

# "file included" for each quoted include of the files given.
includes() {
  grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$@" |
    sed -e 's/^\([^:]*\):[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1 \2/' || true
}

module_of() { basename "$1" | sed -e 's/\.[^.]*$//'; }

found=$(includes "$src"/platform/* | grep -v ' platform/' || true)
if [ -n "$found" ]; then
  echo "the platform includes what stands on it:"
  echo "$found"
  status=1
fi

# The core's modules, and the examples' programs (their entries and tests stand above them).
core_files=$(ls "$src"/*.h "$src"/*.cpp)
example_files=$(ls "$root"/examples/*/*.h "$root"/examples/*/*.cpp 2>/dev/null |
  grep -v -e '/main\.cpp$' -e '/test_[^/]*$' || true)
edges=""
for line in $(includes $core_files $example_files | tr ' ' '|'); do
  file=${line%%|*}
  included=${line#*|}
  case "$included" in
    platform/*) continue ;;
    host/*) echo "the core includes the host: $file includes \"$included\""; status=1; continue ;;
  esac
  from=$(module_of "$file")
  to=$(module_of "$included")
  [ "$from" = "$to" ] && continue
  from_rank=$(rank "$from")
  to_rank=$(rank "$to")
  if [ "$to_rank" -gt "$from_rank" ]; then
    echo "$file includes \"$included\": $(layer_name "$to_rank") stand above $(layer_name "$from_rank")"
    status=1
  elif [ "$from_rank" -eq 3 ] && [ "$to_rank" -eq 3 ]; then
    echo "$file includes \"$included\": a program includes another program"
    status=1
  fi
  edges="$edges$from $to
"
done
# tsort names the modules of every loop among the includes.
if ! loops=$(printf '%s' "$edges" | tsort 2>&1 >/dev/null) || [ -n "$loops" ]; then
  echo "the includes close a loop:"
  echo "$loops"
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

[ "$status" -eq 0 ] &&
  echo "layers: platform, config <- pixels, pictures, fonts <- windows <- programs <- shell <- host, no crossing"
exit "$status"
