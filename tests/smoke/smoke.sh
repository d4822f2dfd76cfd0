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

work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill -TERM "$app_pid" 2>/dev/null || true
    sleep 0.5
    kill -KILL "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill -TERM "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not report a display within 10 s"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
mkdir -m 700 "$work/xdg"
export XDG_RUNTIME_DIR="$work/xdg"
unset WAYLAND_DISPLAY

mkdir "$work/run"
(cd "$work/run" && exec "$binary") >"$work/app.log" 2>&1 &
app_pid=$!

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

window=""
deadline=$((SECONDS + START_TIMEOUT))
while [ -z "$window" ]; do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    wait_exit 0
    fail "the program ended (code $rc) before showing \"$CAPTION\"; its output:
$(cat "$work/app.log")"
  fi
  [ "$SECONDS" -lt "$deadline" ] || fail "no window \"$CAPTION\" within $START_TIMEOUT s"
  window=$(timeout 2 xdotool search --sync --all --onlyvisible --pid "$app_pid" --name "^${CAPTION}\$" \
    2>/dev/null | head -n1) || true
done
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
