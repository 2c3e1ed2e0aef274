#!/usr/bin/env bash
# One monkey run, checked: kitchen-monkey-check KITCHEN SEED SECONDS [memory] [KITCHEN ARGS...]
# Fails on an exit other than 0 (a crash included, and a content error in the log, which the
# monkey fails on), a sanitizer report, a run that never reached a level screen, and, with
# "memory", resident memory that grew by more than 1 MB (and 5%) between the first minute
# and the end (meant for release builds: the sanitizers keep freed memory in quarantine).
# Arguments after the fourth go to kitchen (--child, --scene NAME, --prefs FILE).
set -uo pipefail
kitchen=$1 seed=$2 seconds=$3 memory=${4:-}
shift $(($# < 4 ? $# : 4))
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$kitchen" --headless --monkey "$seconds" --seed "$seed" "$@" >"$log" 2>&1
code=$?
summary=$(grep '^monkey: .* actions in ' "$log" || true)
grep -m 1 '^monkey: build list:' "$log" || true
echo "${summary:-no summary}"
fail() {
  echo "monkey seed $seed: $1"
  grep -n -m 20 -E 'ERROR: AddressSanitizer|runtime error:|ThreadSanitizer|LeakSanitizer|Content error|FAILED' "$log"
  tail -30 "$log"
  exit 1
}
[ "$code" -eq 0 ] || fail "exited with $code"
if grep -q -E 'ERROR: AddressSanitizer|runtime error:|WARNING: ThreadSanitizer|ERROR: LeakSanitizer' "$log"; then
  fail "sanitizer report"
fi
echo "$summary" | grep -q -E 'scenes:.* Level[0-9]+_' || fail "never reached a level screen"
if [ "$memory" = memory ]; then
  first=$(echo "$summary" | sed -E 's/.*after the first minute ([0-9]+) KB.*/\1/')
  last=$(echo "$summary" | sed -E 's/.*at the end ([0-9]+) KB.*/\1/')
  allowed=$((first + (first / 20 > 1024 ? first / 20 : 1024)))
  [ "$last" -le "$allowed" ] || fail "memory grew from $first KB after the first minute to $last KB"
fi
echo "monkey seed $seed: passed"
