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
  # Without a runtime folder either, the line is the only one: the media library's Wayland
  # driver is not tried, whose library would print an error line of its own.
  expect 255 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR \
    timeout 20 "$vantrel" --data "$data"
  one_line "DISPLAY\\|media library"
  [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "more than our line without a display: $(cat "$scratch/err")"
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

# ---- Recordings ----
recordings=$(cd "$(dirname "$0")" && pwd)/recordings
depth=${VANTREL_CLI_FRAMES_DEPTH:-32}

# A bad recording is refused with one line naming what and where, and status 2; nothing is
# made (the frames folder stays unmade).
printf 'vantrel-input 1\n3 press 1\n2 release 1\n' >"$scratch/back.vrec"
printf 'vantrel-input 9\n' >"$scratch/newer.vrec"
printf 'vantrel-input 1\n3 press 1' >"$scratch/cut.vrec"
for case in "back.vrec|line 3: frame 2 goes back" "newer.vrec|line 1: version 9 is newer" \
  "cut.vrec|line 2: cut short" ".|not a regular file"; do
  file=$scratch/${case%%|*}
  expect 2 timeout 60 "$vantrel" --data "$data" --replay "$file" --replay-frames "$scratch/unmade"
  one_line "${case#*|}"
  [ ! -e "$scratch/unmade" ] || fail "a refused recording made the frames folder"
done

# The recorded session replays without a display to the reference frames of this screen, byte
# for byte, and the last frame is written too.
expect 0 timeout 60 "$vantrel" --data "$data" --replay "$recordings/session.vrec" \
  --replay-frames "$scratch/frames"
for frame in "$recordings/session/$depth"/*.png; do
  cmp -s "$frame" "$scratch/frames/$(basename "$frame")" ||
    fail "the replayed $(basename "$frame") differs from $frame"
done
[ -s "$scratch/frames/last.png" ] || fail "the replay wrote no last.png"
expect 0 timeout 60 "$vantrel" --data "$data" --replay "$recordings/session.vrec" \
  --replay-frames "$scratch/every" --every 50
[ "$(ls "$scratch/every" | grep -c '^frame-0000[0-9]*\.png$')" -eq 3 ] ||
  fail "--every 50 over 170 frames wrote: $(ls "$scratch/every")"

# On the (dummy) screen the replay ends by itself after its last line.
expect 0 timeout 60 "$vantrel" --data "$data" --replay "$recordings/readme-tour.vrec"

# A recording is made as the shell runs; a stop by signal ends it with the quit's line, and it
# replays. A killed shell leaves whole lines that replay too. A file is never written over.
# wait_for_file FILE: up to 30 s until the shell has written the recording's first line.
wait_for_file() {
  for _ in $(seq 300); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "no recording in $1 after 30 s: $(cat "$scratch/err")"
}
sh -c 'exec timeout 30 "$@"' sh "$vantrel" --data "$data" --record "$scratch/made.vrec" \
  >"$scratch/out" 2>"$scratch/err" &
pid=$!
wait_for_file "$scratch/made.vrec"
kill -TERM "$pid"
wait "$pid" || fail "a recording run stopped by SIGTERM failed: $(cat "$scratch/err")"
head -n 1 "$scratch/made.vrec" | grep -qx "vantrel-input 1" || fail "no header: $(cat "$scratch/made.vrec")"
tail -n 1 "$scratch/made.vrec" | grep -q "^[0-9]* quit$" || fail "no quit line: $(cat "$scratch/made.vrec")"
expect 0 timeout 60 "$vantrel" --data "$data" --replay "$scratch/made.vrec" --replay-frames "$scratch/made"
cp "$scratch/made.vrec" "$scratch/kept.vrec"
expect 2 timeout 60 "$vantrel" --data "$data" --record "$scratch/made.vrec"
one_line "never written over"
cmp -s "$scratch/made.vrec" "$scratch/kept.vrec" || fail "--record wrote over an existing file"
sh -c 'exec "$@"' sh "$vantrel" --data "$data" --record "$scratch/killed.vrec" \
  >"$scratch/out" 2>"$scratch/err" &
pid=$!
wait_for_file "$scratch/killed.vrec"
kill -KILL "$pid"
wait "$pid"
expect 0 timeout 60 "$vantrel" --data "$data" --replay "$scratch/killed.vrec" \
  --replay-frames "$scratch/killed"
expect 2 "$vantrel" --record "$scratch/x.vrec" --replay "$scratch/made.vrec"

[ "$failures" -eq 0 ] && echo "all command-line checks passed"
exit "$failures"
