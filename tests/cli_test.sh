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

# Without fonts the start fails with -1 (status 255) and one line naming the file and folder.
mkdir "$scratch/empty"
expect 255 "$vantrel" --data "$scratch/empty"
grep -q "font.vnf" "$scratch/err" || fail "the failure line does not name font.vnf"
grep -q "$scratch/empty" "$scratch/err" || fail "the failure line does not name the folder"
[ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "expected one line, got: $(cat "$scratch/err")"

# A broken font: the loader's own message, then ours.
mkdir "$scratch/broken"
cp "$data"/*.bmp "$data/arial.vnf" "$scratch/broken/"
printf '\234\377\377\377\373\000\000\000\001\000\000\000\000\000\000\000' >"$scratch/broken/font.vnf"
expect 255 "$vantrel" --data "$scratch/broken"
head -n 1 "$scratch/err" | grep -qx "Error invalid font file format!" || fail "loader message: $(cat "$scratch/err")"

# The real shell runs frames until a termination signal brings the quit event, then ends
# with 0. (A background job of a script ignores SIGINT, so SIGTERM stands in for Ctrl-C.)
# timeout passes the signal on and ends a run that does not stop.
timeout 30 "$vantrel" --data "$data" >"$scratch/out" 2>"$scratch/err" &
pid=$!
sleep 1
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "a terminated run exited with $status: $(cat "$scratch/err")"

[ "$failures" -eq 0 ] && echo "all command-line checks passed"
exit "$failures"
