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
screenshot_file=${2:-}

. "$(dirname "$0")/../support/xvfb_session.sh"
require_tools Xvfb openbox xdotool

fail() {
  echo "FAIL: $*"
  [ -f "$work/state" ] && echo "last state: $(cat "$work/state")"
  [ -f "$work/harness.log" ] && sed 's/^/harness: /' "$work/harness.log"
  exit 1
}

start_display fail

QT_QPA_PLATFORM=xcb "$harness" 60 "$work/state" >"$work/harness.log" 2>&1 &
track_pid $!

wait_for 15 window_shown 'Vantrel Audio Player Deck' || fail "the deck did not appear"
wait_for 15 window_shown 'Vantrel Audio Player Equalizer' || fail "the equalizer did not appear"
deck=$(find_window 'Vantrel Audio Player Deck')
eq=$(find_window 'Vantrel Audio Player Equalizer')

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

[ -n "$screenshot_file" ] && screenshot "$screenshot_file" fail

echo "PASS: the equalizer snapped to the deck and moved with it"
