#!/usr/bin/env bash
# Smoke test of the real program under a virtual X server of its own: start it in an empty
# working directory, wait for the main window, end it as a user would (a click on "Выход";
# failing that, a close request as from a window manager) and expect exit code 0.
#
#   smoke.sh PATH/TO/johnson
set -euo pipefail

readonly CAPTION='Алгоритм Джонсона'
# "Выход" in the main window: client left 576, top 240, 83 x 25; the click goes to its centre.
readonly EXIT_X=$((576 + 83 / 2)) EXIT_Y=$((240 + 25 / 2))
readonly START_TIMEOUT=30 EXIT_TIMEOUT=10

fail() {
  echo "smoke: FAIL: $*" >&2
  exit 1
}

[ $# -eq 1 ] || { echo "usage: $0 PATH/TO/johnson" >&2; exit 2; }
binary=$(realpath "$1")
[ -x "$binary" ] || fail "not an executable: $1"
helper="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/close_window.py"
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done

# shellcheck source=../../scripts/xvfb-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb-session.sh"
xvfb_start
app_start "$work/run" "$work/app.log"

# Waits up to $1 seconds for the program to end and sets rc to its exit code, or to "" if it
# runs on. (Not in a command substitution: only this shell can wait for its child.)
rc=""
wait_exit() {
  local deadline=$((SECONDS + $1))
  rc=""
  while kill -0 "$app_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && return 0
  rc=0
  wait "$app_pid" || rc=$?
  app_pid=""
}

wait_window "$CAPTION" "$START_TIMEOUT"
echo "smoke: main window $window: $(xdotool getwindowgeometry "$window" | tail -n +2 | tr -s ' \n' ' ')"
sleep 0.5  # let the window paint and take input

xdotool mousemove --window "$window" "$EXIT_X" "$EXIT_Y" click 1
wait_exit "$EXIT_TIMEOUT"
if [ -z "$rc" ]; then
  echo "smoke: WARNING: the click on \"Выход\" did not end the program; asking the window to close" >&2
  python3 "$helper" "$window" || true
  wait_exit "$EXIT_TIMEOUT"
  [ -n "$rc" ] || fail "the program still runs $EXIT_TIMEOUT s after the close request"
fi
if [ "$rc" -ne 0 ]; then
  fail "the program exited with code $rc; its output:
$(cat "$work/app.log")"
fi
[ ! -s "$work/app.log" ] || { echo "smoke: the program's output:"; cat "$work/app.log"; }
echo "smoke: PASS: the program showed \"$CAPTION\" and exited with code 0"
