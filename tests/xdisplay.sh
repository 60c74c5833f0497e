# Shared by the tests that run the shell on a real X display (Xvfb); sourced, not run. Every
# search, capture and wait has a limit, and none trusts a window it did not make to stay:
# other programs' windows, and windows the media library makes and destroys while it starts,
# may come and go at any moment.
#
#   . tests/xdisplay.sh
#   x_tools_or_skip Xvfb xdotool import compare    exit 77 when one is missing
#   x_begin NAME                                   a scratch folder, emptied on exit with
#                                                  x_end PID...; fail MESSAGE ends the test
#   x_start_display SCRATCH 800x600x24             a display of its own; sets DISPLAY
#   x_start_shell LOG COMMAND...                   starts the shell; sets shell_pid
#   window=$(x_shell_window REFERENCE.png)         the shell's window once it shows REFERENCE
#   x_retry COMMAND...                             an X client, again if the display refused it
#   x_shell_ends LOG                               after a TERM: the shell ended, with status 0
#   x_capture WINDOW FILE                          the window's pixels, or status 1
#   x_display_report                               the display's state, for a failure's message
#   x_stop_display                                 ends the display (also on exit via a trap)
#
# Each step's limit is generous for a machine that is busy with other work; a step that
# finishes early returns at once.

x_display_pid=""
shell_pid=""

# Xvfb on a busy machine now and then refuses a connection that follows another at once: the
# client sees "Connection reset by peer" or "Resource temporarily unavailable" and reports that
# it cannot open the display. Measured with back-to-back connections under load: 1 to 4 of 10
# refused right after the server started, none with 50 ms between them.
x_refused_pattern="open display\|open X server\|xdo instance\|Couldn't open X11"

# Runs an X client, and again when the display refused it, up to ten times; the pauses grow
# (0.2 s, 0.4 s, ... 11 s in all), as a server starved of processor time needs longer to drain.
x_retry() {
  for try in 1 2 3 4 5 6 7 8 9 10; do
    "$@" 2>"$scratch/x_retry.err"
    status=$?
    grep -q "$x_refused_pattern" "$scratch/x_retry.err" || break
    tenths=$((try * 2))
    sleep "$((tenths / 10)).$((tenths % 10))"
  done
  cat "$scratch/x_retry.err" >&2
  return "$status"
}

x_begin() {
  x_name=$1
  scratch=$(mktemp -d)
}

# Ends the shell, the given processes of the test's own and the display, and removes the
# scratch folder.
x_end() {
  for pid in $shell_pid "$@"; do kill "$pid" 2>/dev/null; done
  x_stop_display
  wait 2>/dev/null
  rm -rf "$scratch"
}

fail() {
  echo "$x_name: $* $(x_display_report)"
  exit 1
}

x_tools_or_skip() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$(basename "$0"): no $tool; skipped"; exit 77; }
  done
}

# True once the display at $DISPLAY answers.
x_display_answers() {
  x_retry timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1
}

# Starts Xvfb on the first free display number and waits until it answers. Two servers that
# start at the same moment may both pick one number, and the loser exits after announcing it:
# the number is then no display at all ("Can't open display"). So the server must still run and
# answer; if not, another is started, up to five times.
x_start_display() {
  scratch=$1
  for _ in 1 2 3 4 5; do
    rm -f "$scratch/display"
    Xvfb -displayfd 3 -screen 0 "$2" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    x_display_pid=$!
    for _ in $(seq 200); do
      [ -s "$scratch/display" ] && break
      kill -0 "$x_display_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -s "$scratch/display" ]; then
      DISPLAY=:$(tr -d '\n' <"$scratch/display")
      export DISPLAY
      for _ in $(seq 100); do
        kill -0 "$x_display_pid" 2>/dev/null || break
        x_display_answers && return 0
        sleep 0.1
      done
    fi
    x_stop_display
  done
  echo "$(basename "$0"): Xvfb did not start: $(cat "$scratch/xvfb.log")"
  return 1
}

# What a failing test says about its display: its number, whether its server still runs, and
# the end of the server's log.
x_display_report() {
  state=ended
  [ -n "$x_display_pid" ] && kill -0 "$x_display_pid" 2>/dev/null && state=running
  echo "(display $DISPLAY, Xvfb $state: $(tail -n 3 "$scratch/xvfb.log" 2>/dev/null | tr '\n' ' '))"
}

x_stop_display() {
  [ -n "$x_display_pid" ] && kill "$x_display_pid" 2>/dev/null && wait "$x_display_pid" 2>/dev/null
  x_display_pid=""
}

# The window's pixels as a PNG. A capture of a window that goes away meanwhile fails or hangs;
# the limit turns the hang into a failure.
x_capture() {
  x_retry timeout 10 import -window "$1" "$2" 2>/dev/null
}

# Pixels of a window that differ from a picture, or "unknown" when it cannot be captured.
x_differing() {
  x_capture "$1" "$2.window.png" || { echo unknown; return; }
  timeout 10 compare -metric AE "$2.window.png" "$3" "$2.diff.png" 2>&1
}

# Starts the shell (COMMAND, its output into LOG) in the background on the X11 driver and sets
# shell_pid; started again, up to eight times with growing pauses (1 s, 2 s, ... 28 s in all),
# when it ends without a window (its library could not open the display, which it then does not
# say in one way: over SDL 2 it takes a driver without a display, and classic SDL 1.2 draws into
# the terminal when not held to X11). Returns once the shell has a window, or 1 when it made none.
x_start_shell() {
  log=$1
  shift
  for try in 1 2 3 4 5 6 7 8; do
    [ "$try" -gt 1 ] && sleep "$((try - 1))"
    (cd "$scratch" && SDL_VIDEODRIVER=x11 exec "$@") >"$log" 2>&1 &
    shell_pid=$!
    for _ in $(seq 300); do
      if ! kill -0 "$shell_pid" 2>/dev/null; then
        wait "$shell_pid" 2>/dev/null
        shell_pid=""
        break
      fi
      [ -n "$(x_retry timeout 5 xdotool search --pid "$shell_pid" 2>/dev/null)" ] && return 0
      sleep 0.2
    done
    [ -n "$shell_pid" ] && return 1
  done
  return 1
}

# Waits up to twenty seconds for the shell to end (after a TERM, say); fails when it did not, or
# ended with another status than 0 (its output, in LOG, then says why).
x_shell_ends() {
  for _ in $(seq 200); do
    kill -0 "$shell_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$shell_pid" 2>/dev/null && fail "the shell did not end within twenty seconds"
  wait "$shell_pid"
  status=$?
  shell_pid=""
  [ "$status" -eq 0 ] || fail "the shell ended with status $status: $(cat "$1")"
}

# The shown window of the shell named Vantrel, once it shows the picture $1: the library may
# make, show and destroy other windows of that name while it starts, and those never show the
# shell's frame. Prints the window, or nothing after 60 seconds.
x_shell_window() {
  for _ in $(seq 300); do
    kill -0 "$shell_pid" 2>/dev/null || return 1
    for window in $(x_retry timeout 5 xdotool search --all --onlyvisible --pid "$shell_pid" \
                      --name '^Vantrel$' 2>/dev/null); do
      if [ "$(x_differing "$window" "$scratch/find" "$1")" = 0 ]; then
        echo "$window"
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}
