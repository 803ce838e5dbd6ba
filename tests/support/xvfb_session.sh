# Shared by the smoke tests that run the player's windows on a real display:
# an Xvfb server on a free display number with the openbox window manager,
# bounded waits, window lookup by title, places and sizes as xdotool sees
# them, pointer drags in small steps as a hand makes them, and a screenshot.
# Source it from bash; every process it starts (and every one the test adds
# with track_pid) is ended on the way out.

# Prints a skip line and ends the test successfully where a tool is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed; this smoke test needs $*"
      exit 0
    fi
  done
}

work=$(mktemp -d)
pids=()
track_pid() { pids+=("$1"); }
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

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

# Starts Xvfb on a display number it finds free itself (so tests running at
# the same time never meet on one) and openbox on it; DISPLAY names it
# afterwards. $1 is the fail function.
start_display() {
  local fail=$1
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  track_pid $!
  wait_for 10 test -s "$work/display" || "$fail" "Xvfb did not start"
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
  wait_for 10 xdotool getmouselocation || "$fail" "Xvfb does not answer on $DISPLAY"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  track_pid $!
  # The window manager is up once the root window names its desktops.
  wait_for 20 xdotool get_num_desktops || "$fail" "openbox did not start on $DISPLAY"
}

# Titles may carry the program's name after them.
find_window() { xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1; }
window_shown() { [ -n "$(find_window "$1")" ]; }

# A window's place, and its place and size, as "X Y" and "X Y W H".
place() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y"
}
bounds() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}
at() { [ "$(place "$1")" = "$2 $3" ]; }

# A left-button drag in small steps, as a hand makes it.
drag() {
  local x=$1 y=$2 dx=$3 dy=$4 i
  xdotool mousemove "$x" "$y"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove "$((x + dx * i / 10))" "$((y + dy * i / 10))"
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.2
}

# The whole screen into the PNG file $1; $2 is the fail function.
screenshot() {
  if command -v import >/dev/null 2>&1; then
    import -window root -display "$DISPLAY" "$1" || "$2" "no screenshot"
  else
    xwd -root -display "$DISPLAY" -silent >"$work/screen.xwd" && convert "$work/screen.xwd" "$1" || "$2" "no screenshot"
  fi
  echo "screenshot: $1"
}
