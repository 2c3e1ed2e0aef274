#!/usr/bin/env bash
# The window loop's tests (WindowLoopTest in app_tests) in a real X window on an X server of
# its own: a still scene presents once, a change is presented, a delayed call wakes the loop.
#   window_idle_test.sh APP_TESTS WORK_DIR
# Without Xvfb the test is skipped (exit 77) with the reason printed.
set -euo pipefail

tests=$(readlink -f "$1") work=$2
if ! command -v Xvfb >/dev/null; then
  echo "window idle test: SKIPPED: Xvfb is not installed (bash tools/install-deps.sh installs it)"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
cd "$work"
xpid=""
trap '[[ -z $xpid ]] || kill "$xpid" 2>/dev/null || true' EXIT
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>display.txt 2>xvfb.log &
xpid=$!
for _ in $(seq 200); do
  grep -q '^[0-9]' display.txt && break
  kill -0 "$xpid" 2>/dev/null || { echo "window idle test: FAIL: the X server ended"; cat xvfb.log; exit 1; }
  sleep 0.05
done
grep -q '^[0-9]' display.txt || { echo "window idle test: FAIL: the X server did not start"; exit 1; }
DISPLAY=":$(head -n 1 display.txt)" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$tests" --gtest_filter='WindowLoopTest.*'
