#!/usr/bin/env bash
# Runs a test program as an ordinary user: as root, through setpriv as the
# user "nobody" (root reads files whatever their permissions say); as anyone
# else, as it is. The test program and what it reads must be reachable by
# that user; where they are not (a build tree inside a private folder), the
# run says so and fails rather than pass without the check.
#
# Usage: run_unprivileged.sh PROGRAM [ARGUMENTS...]
set -u
program=${1:?usage: run_unprivileged.sh PROGRAM [ARGUMENTS...]}
shift
if [ "$(id -u)" -ne 0 ]; then
  exec "$program" "$@"
fi
if ! command -v setpriv >/dev/null 2>&1; then
  echo "run_unprivileged: setpriv (util-linux) is missing" >&2
  exit 1
fi
user=nobody
group=$(id -gn "$user" 2>/dev/null) || { echo "run_unprivileged: there is no user $user" >&2; exit 1; }
as_user=(setpriv --reuid="$user" --regid="$group" --clear-groups --reset-env)
if ! "${as_user[@]}" test -x "$program"; then
  echo "run_unprivileged: $user cannot run $program (a folder on its way is closed to other users)" >&2
  exit 1
fi
# --reset-env gives the user's own HOME and a plain PATH; the test settings go along.
exec "${as_user[@]}" env QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
  ${ASAN_OPTIONS+ASAN_OPTIONS="$ASAN_OPTIONS"} ${UBSAN_OPTIONS+UBSAN_OPTIONS="$UBSAN_OPTIONS"} \
  ${LSAN_OPTIONS+LSAN_OPTIONS="$LSAN_OPTIONS"} ${TSAN_OPTIONS+TSAN_OPTIONS="$TSAN_OPTIONS"} \
  "$program" "$@"
