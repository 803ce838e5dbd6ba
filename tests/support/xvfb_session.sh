# What the smoke tests on a real display share: a work folder and the
# processes they start, ended on the way out; bounded waits; a free display
# under Xvfb with the openbox window manager; finding windows; screenshots.
# Source it from a test script (bash, "set -u"), then call smoke_require.
#
# A test writes its program's log to "$work/harness.log" and what the
# program saw to "$work/state"; fail shows both.

work=$(mktemp -d)
pids=()
smoke_cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap smoke_cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -f "$work/state" ] && sed 's/^/state: /' "$work/state"
  [ -f "$work/harness.log" ] && sed 's/^/harness: /' "$work/harness.log"
  [ -f "$work/openbox.log" ] && sed "s/^/openbox: /" "$work/openbox.log"
  exit 1
}

# Without one of the tools the test prints a skip line and succeeds.
smoke_require() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed; this smoke test needs $*"
      exit 0
    fi
  done
}

# Polls a command every 0.1 s for at most $1 seconds.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  while [ "$tries" -gt 0 ]; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
    tries=$((tries - 1))
  done
  return 1
}

# Xvfb on the first display from $1 to $2 that nobody uses (no lock file and
# no socket), with openbox; DISPLAY names it afterwards.
smoke_start_display() {
  local n display=
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || fail "no free X display number"
  export DISPLAY=$display
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  wait_for 10 xdotool getmouselocation || fail "Xvfb did not start on $display"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  pids+=($!)
  # The window manager is up once the root window names its desktops.
  wait_for 10 xdotool get_num_desktops || fail "openbox did not start"
}

# Titles may carry the program's name after them.
find_window() { xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1; }
window_shown() { [ -n "$(find_window "$1")" ]; }

# The whole screen into $1 (a .png), when $1 is given.
smoke_screenshot() {
  [ -n "$1" ] || return 0
  if command -v import >/dev/null 2>&1; then
    import -window root -display "$DISPLAY" "$1" || fail "no screenshot"
  else
    xwd -root -display "$DISPLAY" -silent >"$work/screen.xwd" && convert "$work/screen.xwd" "$1" || fail "no screenshot"
  fi
  echo "screenshot: $1"
}
