#!/usr/bin/env bash
# The child-like monkey over runs that together must visit every scene of the build list:
#   child-monkey-check.sh KITCHEN CONTENT SECONDS [memory]
# Each run goes through tools/monkey-check.sh (exit code, sanitizer reports, content errors,
# and with "memory" the memory check). The runs: seeds CHILD_SEEDS (default 3 8 15 19) from
# the first scene for SECONDS each, every level unlocked in a fresh preference file, so the
# child can pick any level from the menu; and seed 7 started on the framework's check screen,
# Diagnostics, which no button of the game leads to, for 600 s. Fails naming every build-list
# scene no run visited.
set -uo pipefail
kitchen=$1 content=$2 seconds=$3 memory=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
scenes=$(grep -o '"name": *"[^"]*"' "$content/scenes/build_list.json" | sed -E 's/.*"([^"]*)"$/\1/')
levels=$(echo "$scenes" | sed -nE 's/^Level([0-9]+)_.*/\1/p' | sort -n | tail -1)
unlocked=$(for n in $(seq 1 "${levels:-1}"); do printf '%s"Level_%d": 1' "${sep:-}" "$n"; sep=", "; done)
visited=""
status=0
run() {
  local seed=$1 secs=$2
  shift 2
  local out
  out=$(bash "$here/monkey-check.sh" "$kitchen" "$seed" "$secs" "$memory" --child --content "$content" "$@")
  local code=$?
  echo "$out" | grep -E '^monkey( seed|:)' | sed -E 's/; scenes:[^;]*//'
  [ $code -eq 0 ] || { echo "$out" | tail -40; status=1; }
  visited="$visited $(echo "$out" | sed -nE 's/.*scenes:([^;]*);.*/\1/p')"
}
for seed in ${CHILD_SEEDS:-3 8 15 19}; do
  echo "{\"int\": {$unlocked}}" >"$work/prefs-$seed.json"
  run "$seed" "$seconds" --prefs "$work/prefs-$seed.json"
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
