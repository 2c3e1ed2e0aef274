#!/usr/bin/env bash
# A family's sound session, recorded and checked: the real window plays a session through the
# first levels (about 20 minutes in real time for five) under a private Xvfb server, its sound
# written by SDL's disk audio driver, and tools/sound_session.py then checks the recording:
# no musical loop under 60 s, a distinct sound at every cooking step, loudness and peaks.
#   tools/sound-session.sh [--levels N] [--quick] [--kitchen FILE] [--out DIR] [--keep-recording]
#     --quick: the level scripts without a child's pauses (a minute or so a level; too short
#     for the loop check, a look at the steps' sounds and the levels)
#   tools/sound-session.sh --analyse DIR    checks a kept run again (its kitchen.log, sound.raw)
#   tools/sound-session.sh --headless [--kitchen FILE] [--out DIR]
#     plays the session headless in simulated time, no sound: that the session still plays
#     through as the level scripts change (a ctest)
# Everything the game writes (preferences, caches, the recording) goes to a temporary folder
# with HOME and the XDG folders pointed into it; the log, the session script and the summary
# are kept in DIR (out/sound-session). Needs Xvfb, ffmpeg and python3-numpy. Run by hand.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
levels=5
kitchen=$root/build/app/kitchen
out=$root/out/sound-session
keep=0
quick=()
headless=0
analyse_only=""
while [ $# -gt 0 ]; do
  case $1 in
    --levels) levels=$2; shift 2 ;;
    --kitchen) kitchen=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --keep-recording) keep=1; shift ;;
    --quick) quick=(--no-pauses); shift ;;
    --headless) headless=1; shift ;;
    --analyse) analyse_only=$2; shift 2 ;;
    *) echo "sound-session: unknown argument $1 (see the top of $0)" >&2; exit 2 ;;
  esac
done
if [ $headless -eq 1 ]; then
  mkdir -p "$out"
  python3 "$root/tools/sound_session.py" script "$root/content" "$out/session.txt" --levels "$levels" "${quick[@]}"
  if ! "$kitchen" --headless --content "$root/content" --ads-offline --script "$out/session.txt" >"$out/headless.log" 2>&1; then
    tail -n 30 "$out/headless.log" >&2
    echo "sound-session: FAILED: the session does not play through headless (log in $out/headless.log)" >&2
    exit 1
  fi
  tail -n 1 "$out/headless.log"
  exit 0
fi
for tool in ffmpeg python3; do
  command -v $tool >/dev/null || { echo "sound-session: $tool is missing (bash tools/install-deps.sh)" >&2; exit 2; }
done
# Debian's numpy is for Debian's own python3, which may not be the first on PATH.
py=python3
if ! $py -c 'import numpy' 2>/dev/null; then
  py=/usr/bin/python3
  [ -x $py ] && $py -c 'import numpy' 2>/dev/null ||
    { echo "sound-session: python3-numpy is missing (apt-get install python3-numpy)" >&2; exit 2; }
fi

if [ -n "$analyse_only" ]; then
  exec $py "$root/tools/sound_session.py" analyse "$root/content" "$analyse_only/kitchen.log" \
    "$analyse_only/sound.raw" "$analyse_only/session.json"
fi

command -v Xvfb >/dev/null || { echo "sound-session: Xvfb is missing (bash tools/install-deps.sh)" >&2; exit 2; }
[ -x "$kitchen" ] || { echo "sound-session: no game at $kitchen (build it, or give --kitchen FILE)" >&2; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/sound-session.XXXXXX")
xpid=""
cleanup() {
  [[ -z $xpid ]] || kill "$xpid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
mkdir -p "$out" "$tmp/home" "$tmp/data" "$tmp/config" "$tmp/cache" "$tmp/runtime"
chmod 700 "$tmp/runtime"
$py "$root/tools/sound_session.py" script "$root/content" "$out/session.txt" --levels "$levels" "${quick[@]}"

Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$tmp/display.txt" 2>"$tmp/xvfb.log" &
xpid=$!
for _ in $(seq 200); do
  grep -q '^[0-9]' "$tmp/display.txt" && break
  kill -0 "$xpid" 2>/dev/null || { echo "sound-session: the X server ended" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
  sleep 0.05
done
grep -q '^[0-9]' "$tmp/display.txt" || { echo "sound-session: the X server did not start" >&2; exit 1; }

echo "sound-session: playing $out/session.txt in the window (real time; the log goes to $out/kitchen.log)"
status=0
(cd "$tmp" && env HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" \
    XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/runtime" \
    DISPLAY=":$(head -n 1 "$tmp/display.txt")" SDL_VIDEODRIVER=x11 \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/sound.raw" \
    "$kitchen" --content "$root/content" --prefs "$tmp/prefs.json" --ads-offline --window 1280x720 \
    --script "$out/session.txt" >"$out/kitchen.log" 2>&1) || status=$?
if [ $status -ne 0 ]; then
  tail -n 30 "$out/kitchen.log" >&2
  echo "sound-session: FAILED: the session script did not pass (exit $status); the log is in $out/kitchen.log" >&2
  exit 1
fi
[ $keep -eq 0 ] || cp "$tmp/sound.raw" "$out/sound.raw"
$py "$root/tools/sound_session.py" analyse "$root/content" "$out/kitchen.log" "$tmp/sound.raw" \
  "$out/session.json" | tee "$out/summary.txt"
exit "${PIPESTATUS[0]}"
