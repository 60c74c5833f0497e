#!/bin/sh
# The program as `cmake --install` lays it out: installs the build into a scratch prefix, checks
# the menu entry, the software centre's description and the manual page with their own tools,
# that the manual page names every option --help does, that every icon is there, and starts
# the installed shell from another working directory.
#   installed.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
share=$prefix/share

out=$(desktop-file-validate "$share/applications/vantrel.desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"

for file in "$share"/metainfo/*.metainfo.xml; do
  out=$(appstreamcli validate --no-net "$file" 2>&1) || fail "appstreamcli validate: $out"
done

page=$share/man/man1/vantrel.1
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man -l $page: $warnings"
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
[ -n "$rendered" ] || fail "man -l $page rendered nothing"
for option in $("$prefix/bin/vantrel" --help | grep -o -- '--[a-z]*' | sort -u); do
  printf '%s\n' "$rendered" | grep -q -- "$option" || fail "the manual page lacks $option"
done

# The icon's sizes are those the picture generator draws; the installed tree has them all.
for icon in "$source"/desktop/icons/hicolor/*/apps/vantrel.png; do
  size=$(basename "$(dirname "$(dirname "$icon")")")
  cmp -s "$icon" "$share/icons/hicolor/$size/apps/vantrel.png" || fail "icon $size not installed"
done

sh "$source/tests/start_from_elsewhere.sh" "$prefix/bin/vantrel" || failures=$((failures + 1))

[ "$failures" -eq 0 ] || exit 1
echo "installed: all checks passed"
