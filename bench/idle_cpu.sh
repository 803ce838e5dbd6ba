#!/usr/bin/env bash
# What the player costs while it idles and while it plays: the CPU time of
# the player process and of the X server, and the player's wake-ups, each
# over a timed window, under Xvfb with openbox. Four cases: stopped and
# playing a 192 kbit/s MP3, each with the external visuals window shown at
# its default size (display mode 3, the default plug-in) and hidden
# (display mode 0, the equalizer's oscilloscope). Sound goes to SDL's dummy
# driver, which takes it at the real-time rate.
#
# Usage: bench/idle_cpu.sh [APP_FOLDER] [SECONDS]
#   APP_FOLDER  the built app folder (build/app)
#   SECONDS     length of each measured window (20)
# Needs Xvfb, openbox, xdotool, sox and lame (scripts/setup.sh installs them).
# CPU figures are shares of one core; on a busy machine repeat and compare
# ranges, or read the wake-ups, which depend less on the load.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$here/build/app}
seconds=${2:-20}
settle=3

for tool in Xvfb openbox xdotool sox lame; do
  command -v "$tool" >/dev/null 2>&1 || { echo "idle_cpu: $tool is not installed" >&2; exit 1; }
done
[ -x "$app/vantrel" ] || { echo "idle_cpu: no player in $app (build first)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
player=
cleanup() {
  local pid
  [ -n "$player" ] && kill "$player" 2>/dev/null && wait "$player" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

display=
for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "idle_cpu: no free X display number" >&2; exit 1; }
export DISPLAY=$display
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xserver=$!
pids+=("$xserver")
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# Two minutes of a chord over quiet noise: the spectrum moves, the file does not end in a measurement.
sox -n -r 44100 -c 2 -b 16 "$work/song.wav" synth 120 sine 440 sine 660 synth 120 whitenoise mix gain -12 2>/dev/null
lame --quiet -b 192 "$work/song.wav" "$work/song.mp3"
rm -f "$work/song.wav"

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Context switches of all of a process's threads (each one a wake-up or a preemption).
switches() {
  local total=0 t v n
  for t in /proc/"$1"/task/*; do
    v=$(awk '/^voluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)
    n=$(awk '/^nonvoluntary_ctxt_switches/ {print $2}' "$t/status" 2>/dev/null || echo 0)
    total=$((total + ${v:-0} + ${n:-0}))
  done
  echo "$total"
}
hz=$(getconf CLK_TCK)
# "name ticks" for each thread of a process (threads named alike are added up).
thread_ticks() {
  local t
  for t in /proc/"$1"/task/*; do
    printf '%s %s\n' "$(tr ' ' _ <"$t/comm" 2>/dev/null)" "$(awk '{print $14 + $15}' "$t/stat" 2>/dev/null)"
  done | awk '{ticks[$1] += $2} END {for (n in ticks) print n, ticks[n]}' | sort
}

# One case: a fresh copy of the app folder with settings line 34 (the
# equalizer display mode) set, started, optionally playing, then measured.
run_case() {
  local name=$1 mode=$2 play=$3
  local dir=$work/$name
  rm -rf "$dir" && cp -r "$app" "$dir"
  # The player writes its default settings when it has none: take them, change the mode.
  printf ';PL_SONGPATH_ID=%s;PL_SONGARTIST_ID=Chord;PL_SONGTITLE_ID=Noise\r\n' "$work/song.mp3" >"$dir/vantrel.pls"
  SDL_AUDIODRIVER=dummy "$dir/vantrel" >"$dir/first.log" 2>&1 &
  player=$!
  sleep "$settle"
  kill "$player"; wait "$player" 2>/dev/null || true
  player=
  sed -i "34s/^[0-9]*/$mode/" "$dir/vantrel.ini"

  SDL_AUDIODRIVER=dummy "$dir/vantrel" >"$dir/player.log" 2>&1 &
  player=$!
  sleep "$settle"
  if [ "$play" = 1 ]; then
    # The playlist window sits at (100, 300): double-click its first row.
    xdotool mousemove 150 326 click 1 sleep 0.3 click --repeat 2 --delay 80 1 mousemove 1200 1000
    sleep 1
    if ! ls -l "/proc/$player/fd" 2>/dev/null | grep -q song.mp3; then
      echo "idle_cpu: $name: the song did not start" >&2
      DISPLAY=$display import -window root "$work/failed.png" 2>/dev/null && cp "$work/failed.png" /tmp/idle_cpu_failed.png
      return 1
    fi
    sleep 1
  fi
  local p0 x0 s0 p1 x1 s1
  thread_ticks "$player" >"$dir/threads0"
  p0=$(cpu_ticks "$player"); x0=$(cpu_ticks "$xserver"); s0=$(switches "$player")
  sleep "$seconds"
  p1=$(cpu_ticks "$player"); x1=$(cpu_ticks "$xserver"); s1=$(switches "$player")
  thread_ticks "$player" >"$dir/threads1"
  kill "$player"; wait "$player" 2>/dev/null || true
  player=
  awk -v name="$name" -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v s=$((s1 - s0)) -v t="$seconds" -v hz="$hz" \
    'BEGIN { printf "%-26s player %6.2f%%   X server %6.2f%%   player wake-ups %7.1f/s\n", name, 100 * p / hz / t, 100 * x / hz / t, s / t }'
  # Where the player's share goes, by thread name: "vantrel" adds up the main thread, the plug-in's
  # render thread and the audio library's decoder threads; SDLAudioP*/SDLAudioC* are SDL's output and
  # recording threads, QXcbEventQueue reads the X connection.
  join "$dir/threads0" "$dir/threads1" | awk -v t="$seconds" -v hz="$hz" \
    '$3 > $2 { printf "    %-18s %6.2f%%\n", $1, 100 * ($3 - $2) / hz / t }'
}

echo "idle_cpu: $seconds s per case, app $app"
run_case "stopped, visuals shown" 3 0
run_case "stopped, visuals hidden" 0 0
run_case "playing, visuals shown" 3 1
run_case "playing, visuals hidden" 0 1
