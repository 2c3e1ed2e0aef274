#!/usr/bin/env bash
# What a family feels of the window, measured on X servers of its own (Xvfb), new build beside
# the old one where both can run the same thing:
#   idle     CPU over 20 s (from /proc/PID/stat) on the menu, a level screen waiting for a
#            touch and a board with its panel open                           goal < 1% of a core
#   frames   frame times while something moves (levels 1 and 2 played in the window: pours,
#            bars filling): median, 99th percentile, dropped frames              goal < 1% dropped
#   startup  start-up to the first frame and one drawn frame (CPU) of every shipped screen at
#            1280x720, 1920x1200 and 2560x1600           goals < 100 ms and < 4 ms at 2560x1600
#   screens  the drawing CPU of every frame of every shipped screen, per screen, at 1280x720,
#            1920x1200 and 2560x1600 (RENDERER=opengl: SDL's OpenGL renderer; under Xvfb that is
#            Mesa's software one, drawing on one core)                   goal < 4 ms at 2560x1600
#   memory   resident memory after each of the thirteen level scripts in one window session
#                                               goal < 1.2x the figure after level 1, < 64 MB
#   session  a 10-minute scripted window session with idle pauses: CPU time, old and new
#                                                                      goal: at most half
# Usage: bench/frontend/frugal.sh [idle|frames|startup|screens|memory|session|all]...
# FRAMES_SCREEN and FRAMES_WINDOW (default 1600x900 and 1280x720) size the frames' X screen and
# window; MEMORY_SIZE (default 2560x1600) the memory's screen; RENDERER=opengl the screens'.
# NEW (default build/app/kitchen) is the build under test; OLD (default /tmp/kitchen-old, built
# there when missing) the kitchen of BASE (a commit, default the one before this work), with
# the window's --script and --frame-log added by bench/frontend/baseline-script.patch so that
# it can play the same scripts. WINDOW_CHECK (default build/tests/window_check) finds screen
# points. Pin with taskset to measure on one core.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
NEW=$(readlink -f "${NEW:-$root/build/app/kitchen}")
CONTENT=$(readlink -f "${CONTENT:-$root/content}")
WINDOW_CHECK=$(readlink -f "${WINDOW_CHECK:-$root/build/tests/window_check}")
BASE=${BASE:-83c0f52}
OLD_TREE=${OLD_TREE:-/tmp/kitchen-old}
OLD=${OLD:-$OLD_TREE/build/app/kitchen}
# The old build plays its own content (the same level scripts; scenes it knows the classes of).
OLD_CONTENT=${OLD_CONTENT:-$OLD_TREE/content}
work=$(mktemp -d /tmp/frugal-bench.XXXXXX)
# The sprite raster cache of both builds' runs (the old one has none): warm after the first.
export XDG_CACHE_HOME=$work/cache
tick=$(getconf CLK_TCK)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

build_old() {
  [[ -x $OLD ]] && return
  echo "building the old kitchen ($BASE) in $OLD_TREE"
  rm -rf "$OLD_TREE"
  mkdir -p "$OLD_TREE"
  git -C "$root" archive "$BASE" | tar -x -C "$OLD_TREE"
  patch -d "$OLD_TREE" -p1 -s <"$root/bench/frontend/baseline-script.patch"
  cmake -S "$OLD_TREE" -B "$OLD_TREE/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$OLD_TREE/build" -j "${KITCHEN_JOBS:-4}" --target kitchen >/dev/null
}

# start_x WxH: an X server of that screen size on a display it picks; sets DISPLAY.
start_x() {
  local fd=$work/display-$RANDOM
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$fd" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 200); do grep -q '^[0-9]' "$fd" 2>/dev/null && break; sleep 0.05; done
  export DISPLAY=":$(head -n 1 "$fd")"
  unset WAYLAND_DISPLAY
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
}

content_of() {
  if [[ $1 == "$OLD" ]]; then echo "$OLD_CONTENT"
  elif [[ -n ${PREV:-} && $1 == "$(readlink -f "$PREV")" ]]; then echo "$(readlink -f "${PREV_CONTENT:-$CONTENT}")"
  else echo "$CONTENT"; fi
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wait_log() { # wait_log FILE TEXT SECONDS
  for _ in $(seq $(( $3 * 20 ))); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.05; done
  echo "timed out waiting for \"$2\" in $1" >&2
  return 1
}

# A script of level scripts one after the other in one window: each level starts from Home
# as its script expects; screenshots left out; PAUSE seconds of waiting after each level.
chain() { # chain PAUSE FIRST LAST > FILE
  local pause=$1 n
  for n in $(seq "$2" "$3"); do
    (( n == $2 )) || echo "open Home"
    grep -v '^screenshot' "$CONTENT/scripts/level$n.txt"
    (( pause == 0 )) || echo "wait $pause"
  done
}

# --- idle ---------------------------------------------------------------------------------------

idle_case() { # idle_case KITCHEN SCENE [OBJECT to click] -> "percent drawn"
  local bin=$1 scene=$2 click=${3:-} log=$work/idle-$RANDOM.log
  "$bin" --content "$(content_of "$bin")" --prefs "$work/idle-prefs-$RANDOM.json" --scene "$scene" --quit-after 60 \
    >"$log" 2>&1 &
  local pid=$!
  pids+=($pid)
  wait_log "$log" "first frame drawn" 30
  if [[ -n $click ]]; then
    read -r x y _ < <("$WINDOW_CHECK" points "$CONTENT" "$scene" "$click")
    local win
    win=$(xdotool search --onlyvisible --name '^kitchen$' | head -n 1)
    sleep 1.5
    xdotool windowfocus "$win" mousemove --window "$win" "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
  fi
  sleep 3
  local t0 t1
  t0=$(cpu_ticks "$pid")
  sleep 20
  t1=$(cpu_ticks "$pid")
  kill -TERM "$pid"
  wait "$pid" || true
  local drawn
  drawn=$(sed -n 's/.*frames stepped, \([0-9]*\) drawn.*/\1/p' "$log")
  awk -v d=$((t1 - t0)) -v t="$tick" -v n="${drawn:--}" 'BEGIN { printf "%5.2f%% (%s drawn in all)", 100 * d / t / 20, n }'
}

# PREV (optional): another build to print between the old and the new one, such as main before
# a change, playing PREV_CONTENT (default CONTENT).
bench_idle() {
  build_old
  start_x 1600x900
  local prev=${PREV:+$(readlink -f "$PREV")}
  echo "== idle: CPU over 20 s, 1280x720 window (old: every frame drawn${prev:+; before: $PREV})"
  printf "%-44s %-28s ${prev:+%-28s }%s\n" "screen" "old" ${prev:+"before"} "new"
  for c in "Menu:the menu" "Level1_Mix:mixing, the hand showing the next item" \
           "Level2_Bake:the oven, its arrow showing the tap" "Level7_Cut:cutting, the hand showing the knife" \
           "Level11_Fry:frying, the hand showing the oil" "Level10_Plate:the plate, the hand after 4 s" \
           "Decorate_Cupcake:a board with its panel open:Canvas/Category0"; do
    IFS=: read -r scene what click <<<"$c"
    printf "%-44s %-28s " "$what" "$(idle_case "$OLD" "$scene" "$click")"
    [[ -z $prev ]] || printf "%-28s " "$(idle_case "$prev" "$scene" "$click")"
    printf "%s\n" "$(idle_case "$NEW" "$scene" "$click")"
  done
}

# --- frames -------------------------------------------------------------------------------------

frame_stats() { # frame_stats LOG: moving frames' intervals, apart from the first of a new scene
  # A dropped frame is a display frame the loop stepped late: the longest time between two frames
  # stepped (field 6) over one and a half frame periods, a frame missed for each period over.
  # A frame stepped on time in which nothing visible changed is not drawn: no drop, though the
  # time between two presents (field 2) is longer then.
  awk '$4 == 1 && $5 == 0 && $2 > 0 { print $2, ($6 == "" ? $2 : $6) }' "$1" | sort -n | awk '
    { v[NR] = $1; t = $2; if (t > 1.5 * 1000 / 60) dropped += int(t / (1000 / 60) + 0.5) - 1; if (t > slowest) slowest = t }
    END { if (NR == 0) { print "no moving frames"; exit }
          printf "%d moving frames: between presents median %.2f ms, 99th percentile %.2f ms; longest step to step %.1f ms, %d dropped (%.2f%%)\n",
                 NR, v[int(NR / 2) + 1], v[int(NR * 0.99) + 1], slowest, dropped, 100 * dropped / (NR + dropped) }'
}

bench_frames() {
  start_x "${1:-1600x900}"
  chain 0 1 2 >"$work/frames.txt"
  echo "== frames: levels 1 and 2 played in a ${2:-1280x720} window, frames while something moves"
  "$NEW" --content "$CONTENT" --prefs "$work/frames-prefs.json" --script "$work/frames.txt" \
    --window "${2:-1280x720}" --frame-log "$work/frames.log" >"$work/frames.out" 2>&1 || { tail "$work/frames.out"; return 1; }
  echo "new: $(frame_stats "$work/frames.log")"
  awk '$5 == 1 && $2 > 0 { print $2 }' "$work/frames.log" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR) printf "new: %d scene changes, from the frame before to the new scene drawn: median %.0f ms, slowest %.0f ms\n", NR, v[int(NR / 2) + 1], v[NR] }'
}

# --- startup and one drawn frame of every screen --------------------------------------------

bench_startup() {
  # Each screen of a build's build list opened twice: the second opening's first frame is drawn
  # whole, its textures made.
  screens() {
    local s
    # The build list's scenes and, where there is one, the screens of the level table.
    for s in $({ grep -o '"name": *"[A-Za-z0-9_]*"' "$1/scenes/build_list.json" | sed 's/.*"\([^"]*\)"$/\1/'
                 [[ -f $1/levels.json ]] && grep -o '"\(Level[0-9]*_[A-Za-z0-9]*\|Decorate_[A-Za-z]*\)"' "$1/levels.json" | tr -d '"'
               } | awk '!seen[$0]++'); do
      printf 'open %s\nwait 0.3\nopen %s\nwait 0.3\n' "$s" "$s"
    done
  }
  echo "== start-up to the first frame (median of 7) and one drawn frame of every screen (CPU of the drawing)"
  printf "%-10s %-14s %-18s %s\n" "size" "build" "start-up" "drawn frame: median over screens / slowest screen"
  for size in 1280x720 1920x1200 2560x1600; do
    start_x "$size"
    for b in old new; do
      local bin=$NEW
      [[ $b == old ]] && { build_old; bin=$OLD; }
      # The screen's whole size as a window: --fullscreen on an X server without a window
      # manager waits about 100 ms in SDL for a notice that never comes.
      local shape=(--window "$size")
      [[ $b == old ]] && shape=()
      local ms=()
      for _ in 1 2 3 4 5 6 7; do
        ms+=("$("$bin" --content "$(content_of "$bin")" --prefs "$work/s.json" "${shape[@]}" --quit-after 0.01 2>/dev/null |
          sed -n 's/.*first frame drawn \([0-9]*\) ms.*/\1/p')")
      done
      local med
      med=$(printf "%s\n" "${ms[@]}" | sort -n | sed -n 4p)
      screens "$(content_of "$bin")" >"$work/screens-$b.txt"
      "$bin" --content "$(content_of "$bin")" --prefs "$work/s.json" "${shape[@]}" --script "$work/screens-$b.txt" \
        --frame-log "$work/screens-$b.log" >/dev/null 2>&1 || true
      local frame
      # A screen's drawn frame: the first of its second opening; the old build draws every frame
      # whole, so there its cheapest.
      frame=$(awk '$5 == "" { if (!($1 in best) || $3 < best[$1]) best[$1] = $3; next }
                   $5 == 1 { if (++seen[$1] == 2) best[$1] = $3 }
                   END { for (s in best) print best[s], s }' "$work/screens-$b.log" | sort -n |
              awk '{ v[NR] = $1; w = $2 } END { if (NR) printf "%.2f ms / %.2f ms (%s), %d screens", v[int(NR / 2) + 1], v[NR], w, NR; else print "-" }')
      printf "%-10s %-14s %-18s %s\n" "$size" "$b" "${med:-?} ms" "$frame"
    done
    kill "${pids[-1]}" 2>/dev/null || true
  done
  echo "(old: a 1280x720 window on every screen size, sprites rasterised for it; new: a window of the screen's size)"
}

# --- frame CPU of every screen, per screen ------------------------------------------------------

# The screens of a content folder: the build list's scenes, then the level table's screens.
screen_names() {
  { grep -o '"name": *"[A-Za-z0-9_]*"' "$1/scenes/build_list.json" | sed 's/.*"\([^"]*\)"$/\1/'
    [[ -f $1/levels.json ]] && grep -o '"\(Level[0-9]*_[A-Za-z0-9]*\|Decorate_[A-Za-z]*\)"' "$1/levels.json" | tr -d '"'
  } | awk '!seen[$0]++'
}

# frame_table LOG...: per screen, the drawing CPU of its frames after the first (median, 99th
# percentile, slowest) and of its first frame (a new scene's: its textures made), one column a log.
frame_table() {
  awk '
    FNR == 1 { col++ }
    { key = $1 SUBSEP col
      if ($5 == 1) { first[key] = first[key] == "" || $3 > first[key] ? $3 : first[key]; next }
      n[key]++; v[key, n[key]] = $3; screens[$1] = 1 }
    END {
      for (s in screens) {
        line = sprintf("%-28s", s)
        for (c = 1; c <= col; c++) {
          k = s SUBSEP c; m = n[k]
          if (m == 0) { line = line sprintf(" %-32s", "-"); continue }
          for (i = 1; i <= m; i++) a[i] = v[k, i]
          for (i = 2; i <= m; i++) { x = a[i]; for (j = i - 1; j >= 1 && a[j] > x; j--) a[j + 1] = a[j]; a[j + 1] = x }
          line = line sprintf(" %5.2f %5.2f %5.2f (%5.1f) %4d", a[int(m / 2) + 1], a[int(m * 0.99) + 1], a[m], first[k], m)
        }
        print line
      }
    }' "$@" | sort
}

bench_screens() {
  # Every screen opened once for SCREEN_SECONDS (default 1.5) in a window of the screen's size:
  # what moves on it (hint hands, dances, confetti) draws frames.
  local wait=${SCREEN_SECONDS:-1.5} driver=${RENDERER:-software} size logs=()
  for s in $(screen_names "$CONTENT"); do printf 'open %s\nwait %s\n' "$s" "$wait"; done >"$work/each-screen.txt"
  # A first pass fills the raster cache, as the launches before would have.
  sed 's/^wait .*/wait 0.2/' "$work/each-screen.txt" >"$work/each-screen-warm.txt"
  for size in 1280x720 1920x1200 2560x1600; do
    start_x "$size"
    SDL_RENDER_DRIVER=$driver "$NEW" --content "$CONTENT" --prefs "$work/each.json" --window "$size" \
      --script "$work/each-screen-warm.txt" >/dev/null 2>&1 || true
    # LP_NUM_THREADS=0: Mesa's software OpenGL draws on the calling thread, whose CPU is counted.
    SDL_RENDER_DRIVER=$driver LP_NUM_THREADS=0 "$NEW" --content "$CONTENT" --prefs "$work/each.json" --window "$size" \
      --script "$work/each-screen.txt" --frame-log "$work/each-$size.log" >"$work/each-$size.out" 2>&1 ||
      { tail -n 3 "$work/each-$size.out"; return 1; }
    logs+=("$work/each-$size.log")
    kill "${pids[-1]}" 2>/dev/null || true
  done
  echo "== frame CPU of every screen ($driver renderer, $(sed -n 's/.*first frame drawn.*(\(.*\)).*/\1/p' "$work/each-2560x1600.out")), ms of the drawing thread"
  echo "   per size: median, 99th percentile and slowest of the frames after the first, (the first frame), frames"
  printf "%-28s %-32s %-32s %-32s\n" "screen" "1280x720" "1920x1200" "2560x1600"
  frame_table "${logs[@]}"
  awk '$5 != 1 { print FILENAME, $3 }' "${logs[@]}" | sort -k1,1 -k2,2n | awk '
    { f = $1; sub(".*each-", "", f); sub(".log", "", f); v[f, ++n[f]] = $2 }
    END { for (f in n) printf "all screens, %s: %d frames after a first: median %.2f ms, 99th percentile %.2f ms, slowest %.2f ms\n",
                               f, n[f], v[f, int(n[f] / 2) + 1], v[f, int(n[f] * 0.99) + 1], v[f, n[f]] }' | sort -t x -k1,1n
}

# --- memory -------------------------------------------------------------------------------------

bench_memory() {
  local size=${1:-2560x1600}
  start_x "$size"
  { chain 0 1 13; echo "wait 1"; } >"$work/levels.txt"  # a second to read the last figure
  echo "== memory: the thirteen level scripts in one window session, $size full screen"
  local log=$work/levels.out
  "$NEW" --content "$CONTENT" --prefs "$work/levels-prefs.json" --script "$work/levels.txt" --fullscreen >"$log" 2>&1 &
  local pid=$! n=1 first=0
  pids+=($pid)
  while kill -0 "$pid" 2>/dev/null && (( n <= 13 )); do
    # A level ends where it unlocks the next one; the last one where the script does.
    local done_at="expect-pref Level_$n 1"
    (( n < 13 )) || done_at="^> $(grep -c '' "$work/levels.txt"): "
    if grep -q "$done_at" "$log"; then
      local kb
      kb=$(awk '/VmRSS/ { print $2 }' "/proc/$pid/status")
      (( n == 1 )) && first=$kb
      awk -v n="$n" -v kb="$kb" -v f="$first" 'BEGIN { printf "after level %2d: %6.1f MB (%.2fx level 1)\n", n, kb / 1024, kb / f }'
      n=$((n + 1))
    fi
    sleep 0.05
  done
  wait "$pid" || { tail "$log"; return 1; }
}

# --- session ------------------------------------------------------------------------------------

bench_session() {
  build_old
  # Levels 1-5 with a minute of nobody touching after each and inside the first: about 10 minutes.
  { echo "wait 60"; chain 60 1 5; } >"$work/session.txt"
  echo "== session: $(grep -c . "$work/session.txt") lines, levels 1-5 with six idle minutes, 1280x720 window"
  for b in old new; do
    local bin=$NEW
    [[ $b == old ]] && bin=$OLD
    start_x 1600x900
    "$bin" --content "$(content_of "$bin")" --prefs "$work/session-$b.json" --script "$work/session.txt" \
      >"$work/session-$b.out" 2>&1 &
    local pid=$!
    pids+=($pid)
    eval "pid_$b=$pid"
  done
  local start=$SECONDS last_old=0 last_new=0
  while kill -0 "$pid_old" 2>/dev/null || kill -0 "$pid_new" 2>/dev/null; do
    kill -0 "$pid_old" 2>/dev/null && last_old=$(cpu_ticks "$pid_old")
    kill -0 "$pid_new" 2>/dev/null && last_new=$(cpu_ticks "$pid_new")
    sleep 0.2
  done
  for b in old new; do
    local p
    eval "p=\$pid_$b"
    if ! wait "$p"; then
      echo "$b: the script failed; the end of its output:"
      tail -n 3 "$work/session-$b.out"
    fi
  done
  awk -v o="$last_old" -v n="$last_new" -v t="$tick" -v s=$((SECONDS - start)) \
    'BEGIN { printf "CPU time over %d s: old %.1f s, new %.1f s: new / old = %.2f\n", s, o / t, n / t, n / o }'
}

modes=("$@")
[[ ${#modes[@]} -gt 0 ]] || modes=(all)
for m in "${modes[@]}"; do
  case $m in
    idle) bench_idle ;;
    frames) bench_frames "${FRAMES_SCREEN:-1600x900}" "${FRAMES_WINDOW:-1280x720}" ;;
    startup) bench_startup ;;
    memory) bench_memory "${MEMORY_SIZE:-2560x1600}" ;;
    session) bench_session ;;
    screens) bench_screens ;;
    all) bench_idle; bench_frames; bench_startup; bench_memory; bench_session ;;
    *) echo "unknown mode $m" >&2; exit 2 ;;
  esac
done
