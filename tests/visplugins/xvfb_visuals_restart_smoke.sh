#!/usr/bin/env bash
# The external visuals window keeps its place and size from one run of the
# player to the next, on a real display (Xvfb with openbox, the pointer
# driven by xdotool), on both roads out:
#  1. A fresh copy of the player: the visuals window is dragged by its title
#     bar until it docks below the playlist, the deck is dragged (carrying
#     the equalizer, the playlist and the visuals window docked to it), and
#     the visuals window is made larger by its grip. The deck's close button
#     ends the player.
#  2. Started again, the window stands where it was left, as large as it
#     was; it is dragged once more, and SIGTERM (a desktop logout) ends the
#     player.
#  3. Started again, it stands where the second run left it.
# After each run the settings file holds the window's place and size.
#
# Usage: xvfb_visuals_restart_smoke.sh APP_FOLDER [SCREENSHOT.png]
# Without Xvfb, openbox or xdotool it prints a skip line and succeeds. Every
# wait is bounded, and everything it starts is ended on the way out.
set -u

app=${1:?usage: xvfb_visuals_restart_smoke.sh APP_FOLDER [SCREENSHOT.png]}
screenshot_file=${2:-}
# The caption of the visuals window: the default plug-in's name.
visuals_title='Vantrel Nebula'

. "$(dirname "$0")/../support/xvfb_session.sh"
require_tools Xvfb openbox xdotool

fail() {
  echo "FAIL: $*"
  [ -f "$work/app/vantrel.ini" ] && echo "settings lines 46-50:" && sed -n 46,50p "$work/app/vantrel.ini"
  [ -f "$work/player.log" ] && sed 's/^/player: /' "$work/player.log" | tail -n 20
  exit 1
}

# A copy of the app folder without the files a run leaves.
cp -r "$app" "$work/app" || fail "cannot copy $app"
rm -f "$work/app/vantrel.ini" "$work/app/vantrel.pls" "$work/app/vantrel.EQP"

start_display fail

player=
start_player() {
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$work/app/vantrel" >>"$work/player.log" 2>&1 &
  player=$!
  track_pid "$player"
  wait_for 20 window_shown 'Vantrel Audio Player Deck' || fail "the deck did not appear"
  wait_for 20 window_shown "$visuals_title" || fail "the visuals window did not appear"
  deck=$(find_window 'Vantrel Audio Player Deck')
  visuals=$(find_window "$visuals_title")
  playlist=$(find_window 'PlayList Editor Form')
}
player_ended() { ! kill -0 "$player" 2>/dev/null; }
ended_by() { wait_for 15 player_ended || fail "the player did not end after $1"; }
has_bounds() { [ "$(bounds "$1")" = "$2" ]; }

# Lines 46-49 of the settings file (45-48 counted from 0): left, top, width, height.
saved_bounds() { sed -n 46,49p "$work/app/vantrel.ini" | tr -d '\r' | paste -sd' '; }
expect_saved() { [ "$(saved_bounds)" = "$1" ] || fail "the settings hold the window at $(saved_bounds), not $1"; }

# --- run 1 ---
start_player
wait_for 10 at "$deck" 100 170 || fail "the deck is not at 100,170 but at $(place "$deck")"
wait_for 10 at "$playlist" 100 300 || fail "the playlist is not at 100,300 but at $(place "$playlist")"
wait_for 10 at "$visuals" 400 300 || fail "the visuals window is not at 400,300 but at $(place "$visuals")"

# Its title bar let go 4 px right of the playlist's left edge and 4 px below
# its bottom (300 + 130): it docks flush below the playlist.
drag 550 307 -296 134
wait_for 5 at "$visuals" 100 430 || fail "the visuals window did not dock below the playlist: $(place "$visuals")"
# The deck's title bar: the playlist comes along, and the visuals window docked to it.
drag 250 177 60 40
wait_for 5 at "$deck" 160 210 || fail "the deck did not move to 160,210: it is at $(place "$deck")"
wait_for 5 at "$visuals" 160 470 || fail "the visuals window did not move with the deck: $(place "$visuals")"
# The grip, 40 right and 30 down from 5 px inside the corner: three 15-px
# tiles wider (past the edge after 6, 21 and 36 px), two taller (6 and 21).
drag $((160 + 300 - 5)) $((470 + 130 - 5)) 40 30
wait_for 5 has_bounds "$visuals" "160 470 345 160" || fail "the grip gave $(bounds "$visuals"), not 345 x 160"
[ -n "$screenshot_file" ] && screenshot "$screenshot_file" fail

# The deck's close button (9 x 9 at 288, 3).
xdotool mousemove $((160 + 292)) $((210 + 7)) click 1
ended_by "its close button"
expect_saved "160 470 345 160"

# --- run 2 ---
start_player
wait_for 10 has_bounds "$visuals" "160 470 345 160" ||
  fail "after a restart the visuals window is at $(bounds "$visuals"), not 160 470 345 160"
drag 300 477 400 -60
wait_for 5 at "$visuals" 560 410 || fail "the visuals window did not move to 560,410: $(place "$visuals")"
kill -TERM "$player"
ended_by "SIGTERM"
expect_saved "560 410 345 160"

# --- run 3 ---
start_player
wait_for 10 has_bounds "$visuals" "560 410 345 160" ||
  fail "after the second restart the visuals window is at $(bounds "$visuals"), not 560 410 345 160"
kill -TERM "$player"
ended_by "SIGTERM"

echo "PASS: the visuals window came back where it was left and as large, after its close button and after SIGTERM"
