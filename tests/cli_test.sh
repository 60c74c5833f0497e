#!/bin/sh
# The program as a user starts it: options, exit statuses, the failure line, a clean quit.
#   cli_test.sh PATH/TO/vantrel DATA_DIR [EMULATOR [ARG...]]
# With an emulator (a cross build's, such as qemu-mipsel -L FOLDER), the program runs under it.
set -u
vantrel=$1
data=$2
shift 2
export SDL_VIDEODRIVER=dummy
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Under an emulator, $vantrel becomes a small script that starts the program through it.
if [ "$#" -gt 0 ]; then
  {
    echo '#!/bin/sh'
    printf 'exec'
    for word in "$@" "$vantrel"; do
      printf " '%s'" "$(printf '%s' "$word" | sed "s/'/'\\\\''/g")"
    done
    echo ' "$@"'
  } >"$scratch/vantrel"
  chmod +x "$scratch/vantrel"
  vantrel=$scratch/vantrel
fi
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect STATUS COMMAND... : runs the command, keeps its output in $scratch/out and /err.
expect() {
  want=$1
  shift
  "$@" >"$scratch/out" 2>"$scratch/err"
  got=$?
  [ "$got" -eq "$want" ] || fail "$* exited with $got, expected $want: $(cat "$scratch/err")"
}

expect 0 "$vantrel" --help
grep -q -- "--data DIR" "$scratch/out" || fail "--help does not describe --data"
expect 0 "$vantrel" --version
grep -q "^vantrel [0-9]" "$scratch/out" || fail "--version printed: $(cat "$scratch/out")"
expect 2 "$vantrel" --no-such-option
grep -q "unknown option" "$scratch/err" || fail "no message for an unknown option"
grep -q "Usage:" "$scratch/err" || fail "no usage after an unknown option"
expect 2 "$vantrel" --scale 0

# one_line PATTERN: the run's standard error holds exactly one line of ours, matching PATTERN.
one_line() {
  [ "$(grep -c '^vantrel: ' "$scratch/err")" -eq 1 ] || fail "expected one line, got: $(cat "$scratch/err")"
  grep -q "$1" "$scratch/err" || fail "the line does not say \"$1\": $(cat "$scratch/err")"
}

# Every failed start ends with status 255 (SDL_main's -1) and one line saying why.
# Without fonts: the line names the file and the folder.
mkdir "$scratch/empty"
expect 255 "$vantrel" --data "$scratch/empty"
one_line "font.vnf"
grep -q "$scratch/empty" "$scratch/err" || fail "the failure line does not name the folder"
expect 255 "$vantrel" --data "$scratch/no-such-folder"
one_line "no-such-folder"
expect 255 "$vantrel" --data ""
one_line "data folder"

# Without a display and without a driver named by the user, the shell says so instead of
# running invisibly (or, where the library finds no driver at all, says that). The classic
# library falls back to drawing the screen as characters in the terminal instead, which is a
# display of sorts; its run sets VANTREL_CLI_TEXT_DISPLAY and skips this check.
if [ -z "${VANTREL_CLI_TEXT_DISPLAY:-}" ]; then
  expect 255 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$vantrel" --data "$data"
  one_line "DISPLAY\\|media library"
fi

# A broken font: the loader's own message, then ours.
mkdir "$scratch/broken"
cp "$data"/*.bmp "$data/arial.vnf" "$scratch/broken/"
printf '\234\377\377\377\373\000\000\000\001\000\000\000\000\000\000\000' >"$scratch/broken/font.vnf"
expect 255 "$vantrel" --data "$scratch/broken"
head -n 1 "$scratch/err" | grep -qx "Error invalid font file format!" || fail "loader message: $(cat "$scratch/err")"

# A bad font with standard error closed: the loader's message has nowhere to go, and the
# start fails all the same instead of hanging.
expect 255 sh -c '"$1" --data "$2" 2>&-' sh "$vantrel" "$scratch/broken"

# run_and_stop SIGNAL [REDIRECTIONS...]: the real shell runs frames until the signal brings the
# quit event, then ends through its shutdown with 0. (A background job of a script ignores
# SIGINT, so SIGTERM and SIGHUP stand in for Ctrl-C.) timeout ends a run that does not stop.
run_and_stop() {
  signal=$1
  shift
  sh -c 'exec timeout 30 "$@"' sh "$vantrel" --data "$data" "$@" &
  pid=$!
  sleep 1
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "a run stopped by SIG$signal ($*) exited with $status: $(cat "$scratch/err")"
}
run_and_stop TERM >"$scratch/out" 2>"$scratch/err"
run_and_stop HUP >"$scratch/out" 2>"$scratch/err"
# Started with standard output and error closed.
run_and_stop TERM >&- 2>&-
# A scaling factor in the environment that is no number from 1 to 8: a warning, then the default.
SDL12COMPAT_WINDOW_SCALING=nan run_and_stop TERM >"$scratch/out" 2>"$scratch/err"
grep -q "SDL12COMPAT_WINDOW_SCALING" "$scratch/err" || fail "no warning for a bad scaling factor"

[ "$failures" -eq 0 ] && echo "all command-line checks passed"
exit "$failures"
