#!/usr/bin/env bash
# The mixing screen in a real kitchen window on an X server of its own: real mouse events drag
# the first ingredient onto the bowl, and window_check compares the window's own screenshots.
#   window_drag_test.sh KITCHEN WINDOW_CHECK CONTENT_DIR WORK_DIR
# The pictures and logs stay in WORK_DIR.
set -euo pipefail

kitchen=$(readlink -f "$1") check=$(readlink -f "$2") content=$(readlink -f "$3") work=$4
scene=Level1_Mix
item=Canvas/Shelf/0         # the first ingredient, offered 1 s after the scene starts
target=Canvas/Bowl/Hit      # where a drop counts
pour=Canvas/Pours/Flour/Pack  # shown over the bowl while the ingredient pours

rm -rf "$work"
mkdir -p "$work"
cd "$work"

xpid="" kpid=""
cleanup() {
  [[ -z $kpid ]] || kill "$kpid" 2>/dev/null || true
  [[ -z $xpid ]] || kill "$xpid" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "window test: FAIL: $*" >&2
  for f in xvfb.log kitchen-empty.log kitchen.log; do
    [[ -f $f ]] && { echo "--- $f (last lines)"; tail -n 25 "$f"; } >&2
  done
  exit 1
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# wait_for WHAT SECONDS COMMAND...: runs COMMAND until it succeeds; fails after SECONDS, or at
# once when the X server or kitchen has ended.
wait_for() {
  local what=$1 deadline=$(( $(now_ms) + $2 * 1000 ))
  shift 2
  until "$@"; do
    if ! kill -0 "$xpid" 2>/dev/null; then fail "the X server ended while waiting for $what"; fi
    if [[ -n $kpid ]] && ! kill -0 "$kpid" 2>/dev/null; then fail "kitchen ended while waiting for $what"; fi
    (( $(now_ms) < deadline )) || fail "timed out waiting for $what"
    sleep 0.02
  done
}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (bash tools/install-deps.sh installs it)"
done

# An X server on a display number it picks itself: parallel runs never clash.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>display.txt 2>xvfb.log &
xpid=$!
wait_for "the X server" 20 grep -q '^[0-9]' display.txt
DISPLAY=":$(head -n 1 display.txt)"
export DISPLAY
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
# The sprite raster cache in the test's own folder, never the user's.
export XDG_CACHE_HOME=$PWD/cache
# The system's display libraries keep allocations until exit: no leak report for kitchen.
run_kitchen=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  "$kitchen" --content "$content" --prefs prefs.json --scene "$scene")

# Screen places from the game's own layout (logical pixels; the window is 1280 x 720, 1:1).
places=$("$check" points "$content" "$scene" "$item" "$target" "$pour") || fail "window_check points"
{
  read -r ix iy il it iw ih
  read -r tx ty _
  read -r _ _ pl pt pw ph
} <<<"$places"
echo "window test: $item at $ix,$iy (rect $il $it $iw $ih), $target at $tx,$ty, $pour rect $pl $pt $pw $ph"

# The empty table: a first run quits 0.3 s after it starts. Game time never runs ahead of the
# clock, so that is well before the first ingredient shows.
"${run_kitchen[@]}" --quit-after 0.3 --screenshot-on-quit empty.png >kitchen-empty.log 2>&1 ||
  fail "kitchen (the empty table) exited with $?"
[[ -f empty.png ]] || fail "kitchen saved no empty.png"

# The run under test; --quit-after only ends it should the test stall.
"${run_kitchen[@]}" --quit-after 55 >kitchen.log 2>&1 &
kpid=$!
wait_for "the first frame" 30 grep -q "first frame drawn" kitchen.log
win=$(xdotool search --onlyvisible --name '^kitchen$' | head -n 1)
[[ -n $win ]] || fail "no window named kitchen"
eval "$(xdotool getwindowgeometry --shell "$win")"
[[ $WIDTH == 1280 && $HEIGHT == 720 ]] || fail "the window is ${WIDTH}x$HEIGHT, not 1280x720"
xdotool windowfocus "$win"

# F12 saves a screenshot of the window; kitchen logs the file once it is written.
shots=0
shoot() {
  shots=$((shots + 1))
  xdotool key F12
  wait_for "screenshot $shots" 10 grep -q "kitchen: saved out/screenshots/window-$shots.png" kitchen.log
}
shot() { echo "out/screenshots/window-$1.png"; }

# Wait until the first ingredient is on the table.
deadline=$(( $(now_ms) + 20000 ))
while :; do
  shoot
  status=0
  "$check" shown empty.png "$(shot $shots)" "$il" "$it" "$iw" "$ih" || status=$?
  (( status == 0 )) && break
  (( status == 1 )) || fail "window_check shown exited with $status"
  (( $(now_ms) < deadline )) || fail "the first ingredient never showed at its place"
done
before=$(shot $shots)
echo "window test: the first ingredient shows in $before"

# Press on it, move onto the bowl in steps, release; F12 in the same breath, while it pours.
moves=()
for i in 1 2 3 4 5 6 7 8; do
  moves+=(sleep 0.02 mousemove --window "$win" $((ix + (tx - ix) * i / 8)) $((iy + (ty - iy) * i / 8)))
done
xdotool mousemove --window "$win" "$ix" "$iy" sleep 0.02 mousedown 1 "${moves[@]}" sleep 0.02 mouseup 1 key F12
shots=$((shots + 1))
wait_for "the screenshot after the drag" 10 grep -q "kitchen: saved $(shot $shots)" kitchen.log
after=$(shot $shots)

# SIGTERM reaches the game as a quit: it ends its loop and exits normally.
kill -TERM "$kpid"
deadline=$(( $(now_ms) + 20000 ))
while kill -0 "$kpid" 2>/dev/null; do
  (( $(now_ms) < deadline )) || fail "kitchen did not end on SIGTERM"
  sleep 0.02
done
status=0
wait "$kpid" || status=$?
kpid=""
(( status == 0 )) || fail "kitchen exited with $status"
if grep -q "Content error" kitchen.log; then fail "kitchen logged a content error"; fi

"$check" verify empty.png "$before" "$after" "$il" "$it" "$iw" "$ih" "$pl" "$pt" "$pw" "$ph" ||
  fail "the pictures do not show the drag (empty.png, $before, $after in $work)"
echo "window test: passed"
