#!/usr/bin/env bash
# The child-like monkey over runs that together must visit every scene of the build list:
#   child-monkey-check.sh KITCHEN CONTENT SECONDS [memory]
# Each run goes through tools/monkey-check.sh (exit code, sanitizer reports, content errors,
# and with "memory" the memory check). The runs: one per level N, from the first scene for
# SECONDS, with levels 1 to N unlocked in a fresh preference file (the menu opens on the page
# of the newest unlocked level, so the child plays mostly there), seed 10 N + CHILD_SEED
# (default 1); and seed 7 started on the framework's check screen, Diagnostics, which no
# button of the game leads to, for 600 s. Fails naming every build-list scene no run visited.
set -uo pipefail
kitchen=$1 content=$2 seconds=$3 memory=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The build list as the game has it (the scenes file and the level table's screens).
scenes=$("$kitchen" --headless --monkey 0.1 --content "$content" 2>/dev/null | sed -nE 's/^monkey: build list: //p')
[ -n "$scenes" ] || { echo "child monkey: $kitchen printed no build list"; exit 1; }
levels=$(echo "$scenes" | tr ' ' '\n' | sed -nE 's/^Level([0-9]+)_.*/\1/p' | sort -n | tail -1)
visited=""
status=0
run() {
  local seed=$1 secs=$2
  shift 2
  local out
  out=$(bash "$here/monkey-check.sh" "$kitchen" "$seed" "$secs" "$memory" --child --content "$content" "$@")
  local code=$?
  echo "$out" | grep -E '^monkey( seed|:)' | grep -v 'build list:' | sed -E 's/; scenes:[^;]*//'
  [ $code -eq 0 ] || { echo "$out" | tail -40; status=1; }
  visited="$visited $(echo "$out" | sed -nE 's/.*scenes:([^;]*);.*/\1/p')"
}
for n in $(seq 1 "${levels:-1}"); do
  unlocked=""
  for i in $(seq 1 "$n"); do unlocked="$unlocked${unlocked:+, }\"Level_$i\": 1"; done
  echo "{\"int\": {$unlocked}}" >"$work/prefs-$n.json"
  run $((10 * n + ${CHILD_SEED:-1})) "$seconds" --prefs "$work/prefs-$n.json"
done
run 7 600 --scene Diagnostics
missing=""
for s in $scenes; do
  case " $visited " in *" $s "*) ;; *) missing="$missing $s" ;; esac
done
if [ -n "$missing" ]; then
  echo "child monkey: never visited:$missing"
  exit 1
fi
[ $status -eq 0 ] || exit 1
echo "child monkey: every scene of the build list visited ($(echo $scenes | wc -w) scenes)"
