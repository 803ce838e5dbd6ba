#!/usr/bin/env bash
# "Add Dir" with a CD image on a real display: under Xvfb with the openbox
# window manager, the harness runs the player from a copy of the app folder
# with the disc of a .cue/.bin image in its local CD database, and presses
# "Add Dir". The browser must open; the image's path is typed into it with
# xdotool; the playlist must then hold the image's audio tracks, named from
# the local database.
#
# Usage: xvfb_add_dir_smoke.sh HARNESS APP_FOLDER [SCREENSHOT.png]
# Without Xvfb, openbox or xdotool it prints a skip line and succeeds. Every
# wait is bounded, and everything it starts is ended on the way out.
set -u

harness=${1:?usage: xvfb_add_dir_smoke.sh HARNESS APP_FOLDER [SCREENSHOT.png]}
app=${2:?usage: xvfb_add_dir_smoke.sh HARNESS APP_FOLDER [SCREENSHOT.png]}
screenshot_file=${3:-}

. "$(dirname "$0")/../support/xvfb_session.sh"
require_tools Xvfb openbox xdotool

fail() {
  echo "FAIL: $*"
  [ -f "$work/state" ] && sed 's/^/state: /' "$work/state"
  [ -f "$work/harness.log" ] && sed 's/^/harness: /' "$work/harness.log"
  exit 1
}

# The app folder without what a run left in it, and a disc image: two
# audio tracks of 2 s and a data track of 1 s.
mkdir -p "$work/app"
cp -r "$app"/. "$work/app/"
rm -f "$work/app"/vantrel.ini "$work/app"/vantrel.pls "$work/app"/vantrel.EQP
find "$work/app/LocalCDDatabase" -mindepth 1 -type d -prune -exec rm -rf {} +
mkdir -p "$work/discs"
head -c $((2352 * 375)) /dev/zero >"$work/discs/Smoke Disc.bin"
printf '%s\n' 'FILE "Smoke Disc.bin" BINARY' '  TRACK 01 AUDIO' '    INDEX 01 00:00:00' '  TRACK 02 AUDIO' \
  '    INDEX 01 00:02:00' '  TRACK 03 MODE1/2352' '    INDEX 01 00:04:00' >"$work/discs/Smoke Disc.cue"
cue="$work/discs/Smoke Disc.cue"

start_display fail

# The desktop's settings of Qt's file dialog stay in the work folder.
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb "$harness" "$work/app" "$cue" "$work/state" 60 \
  >"$work/harness.log" 2>&1 &
track_pid $!

wait_for 20 window_shown 'Add Directory To Playlist' || fail "the Add Dir browser did not open"
browser=$(find_window 'Add Directory To Playlist')
sleep 0.5

[ -n "$screenshot_file" ] && screenshot "$screenshot_file" fail

# The file name field has the focus: the image's path, then Enter (once
# more should a completion list take the first one).
xdotool windowactivate --sync "$browser" >/dev/null 2>&1 || true
xdotool type --delay 15 "$cue"
sleep 0.5
xdotool key Return
done_written() { grep -q '^done$' "$work/state"; }
if ! wait_for 3 done_written; then
  window_shown 'Add Directory To Playlist' && xdotool key Return
fi
wait_for 10 done_written || fail "the browser did not take the image"

expect() {
  grep -qF "$1" "$work/state" || fail "no entry with: $1"
}
expect ";PL_SONGPATH_ID=$cue/Track01.cda;PL_SONGARTIST_ID=Smoke Band;PL_SONGTITLE_ID=Smoke One"
expect ";PL_SONGPATH_ID=$cue/Track02.cda;PL_SONGARTIST_ID=Smoke Band;PL_SONGTITLE_ID=Smoke Two"
[ "$(grep -c 'Track0' "$work/state")" -eq 2 ] || fail "the data track got an entry, or a track is missing"

echo "PASS: Add Dir took the CD image and named its tracks from the local database"
