#!/usr/bin/env bash
# Docking on a real display: under Xvfb with the openbox window manager, the
# equalizer is dragged by its title bar to within a few pixels of the deck's
# right edge and must snap flush to it; then the deck is dragged and the
# docked equalizer must move with it. The pointer is driven by xdotool.
#
# Usage: xvfb_docking_smoke.sh HARNESS [SCREENSHOT.png]
# Without Xvfb, openbox or xdotool it prints a skip line and succeeds. Every
# wait is bounded, and everything it starts is ended on the way out.
set -u

harness=${1:?usage: xvfb_docking_smoke.sh HARNESS [SCREENSHOT.png]}
screenshot=${2:-}

source "$(dirname "$0")/../support/xvfb_session.sh"
smoke_require Xvfb openbox xdotool
smoke_start_display 91 140

QT_QPA_PLATFORM=xcb "$harness" 60 "$work/state" >"$work/harness.log" 2>&1 &
pids+=($!)

wait_for 15 window_shown 'Vantrel Audio Player Deck' || fail "the deck did not appear"
wait_for 15 window_shown 'Vantrel Audio Player Equalizer' || fail "the equalizer did not appear"
deck=$(find_window 'Vantrel Audio Player Deck')
eq=$(find_window 'Vantrel Audio Player Equalizer')

# Sets X and Y to a window's place on the screen.
place() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y"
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

wait_for 10 at "$deck" 100 170 || fail "the deck is not at 100,170 but at $(place "$deck")"
read -r eqx eqy <<<"$(place "$eq")"

# Grab the equalizer's title bar and let go 6 px right of the deck's right
# edge (100 + 300) and 4 px below its top: within the 10 px of a snap.
drag $((eqx + 150)) $((eqy + 7)) $((406 - eqx)) $((174 - eqy))
wait_for 5 at "$eq" 400 170 || fail "the equalizer did not snap to the deck: it is at $(place "$eq")"
wait_for 5 grep -q ' 0 3$' "$work/state" || fail "the equalizer does not record the deck's right side"

# Drag the deck by its title bar: the docked equalizer comes along.
drag 250 177 60 90
wait_for 5 at "$deck" 160 260 || fail "the deck did not move to 160,260: it is at $(place "$deck")"
wait_for 5 at "$eq" 460 260 || fail "the equalizer did not move with the deck: it is at $(place "$eq")"

smoke_screenshot "$screenshot"

echo "PASS: the equalizer snapped to the deck and moved with it"
