#!/usr/bin/env bash
# What the player costs while it idles and while it plays: the CPU time of
# the player process and of the X server, and the player's wake-ups, each
# over a timed window, under Xvfb with openbox. Four cases: stopped and
# playing a 192 kbit/s MP3, each with the external visuals window shown at
# its default size (display mode 3, the default plug-in) and hidden
# (display mode 0, the equalizer's oscilloscope). Sound goes to SDL's dummy
# driver, which takes it at the real-time rate. Then the same machine's floor
# for the two playing rows: a Qt program that does nothing but the displays'
# 50 Hz repaints (bench/RepaintFloor.cpp), since a wake-up's price differs
# from machine to machine and, on a shared one, from hour to hour.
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

# "tid name run-ns switches" for each thread of a process: the time on a CPU
# from the scheduler's own account (nanoseconds, not clock ticks), and the
# voluntary and involuntary context switches (each a wake-up or a preemption).
snapshot() {
  local t
  for t in /proc/"$1"/task/*; do
    printf '%s %s %s %s\n' "${t##*/}" "$(tr ' ' _ <"$t/comm" 2>/dev/null)" \
      "$(awk '{print $1}' "$t/schedstat" 2>/dev/null)" \
      "$(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status" 2>/dev/null)"
  done | awk 'NF == 4' | sort
}
# Run time of the threads alive in both snapshots, in nanoseconds.
run_ns() { join "$1" "$2" | awk '{ns += $6 - $3} END {print ns + 0}'; }

# Measures the running $player and the X server over $seconds, ends the
# player, and prints a line named $1 and the player's threads; the snapshots
# go into the folder $2.
measure() {
  local name=$1 dir=$2
  snapshot "$player" >"$dir/player0"; snapshot "$xserver" >"$dir/x0"
  sleep "$seconds"
  snapshot "$player" >"$dir/player1"; snapshot "$xserver" >"$dir/x1"
  kill "$player"; wait "$player" 2>/dev/null || true
  player=
  awk -v name="$name" -v p="$(run_ns "$dir/player0" "$dir/player1")" -v x="$(run_ns "$dir/x0" "$dir/x1")" \
    -v s="$(join "$dir/player0" "$dir/player1" | awk '{n += $7 - $4} END {print n + 0}')" -v t="$seconds" \
    'BEGIN { printf "%-26s player %6.2f%%   X server %6.2f%%   player wake-ups %7.1f/s\n", name, 100 * p / 1e9 / t, 100 * x / 1e9 / t, s / t }'
  # Where the player's share goes, thread by thread: "vantrel" are the main thread (the lowest id), the
  # plug-in's render thread and the audio library's decoder threads; SDLAudioP* is SDL's output thread,
  # QXcbEventQueue reads the X connection.
  join "$dir/player0" "$dir/player1" | awk -v t="$seconds" \
    '$6 > $3 { printf "    %-8s %-18s %6.2f%%  %7.1f wake-ups/s\n", $1, $2, 100 * ($6 - $3) / 1e9 / t, ($7 - $4) / t }'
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
  measure "$name" "$dir"
}

echo "idle_cpu: $seconds s per case, app $app"
run_case "stopped, visuals shown" 3 0
run_case "stopped, visuals hidden" 0 0
run_case "playing, visuals shown" 3 1
run_case "playing, visuals hidden" 0 1

# This machine's floor for the playing rows: a Qt program that only repaints, every 20 ms, what the player's
# displays repaint while it plays (bench/RepaintFloor.cpp).
floor=$(dirname "$app")/bench/repaint_floor
if [ -x "$floor" ]; then
  for kind in hidden shown; do
    mkdir -p "$work/floor-$kind"
    "$floor" "$kind" >/dev/null 2>&1 &
    player=$!
    sleep "$settle"
    measure "repaint floor, $kind" "$work/floor-$kind"
  done
else
  echo "idle_cpu: no $floor (build the benchmarks) for the repaint floor" >&2
fi
