#!/usr/bin/env bash
# Plays every level script content/scripts/levelN.txt in the order of N over one preference
# file, as a child would play the game from level 1 on: each script starts where the one
# before left the store. Usage: play-levels.sh KITCHEN CONTENT_DIR OUT_DIR [extra kitchen options]
set -euo pipefail
kitchen=$1
content=$2
out=$3
shift 3
rm -rf "$out"
mkdir -p "$out/screenshots"
prefs="$out/prefs.json"
scripts=$(ls "$content"/scripts/level*.txt 2>/dev/null | sed -n 's/.*level\([0-9]\+\)\.txt$/\1 &/p' | sort -n | cut -d' ' -f2)
if [ -z "$scripts" ]; then
  echo "no level scripts in $content/scripts" >&2
  exit 1
fi
for script in $scripts; do
  echo "=== $(basename "$script")"
  if ! "$kitchen" --headless --content "$content" --prefs "$prefs" --script "$script" \
      --screenshots "$out/screenshots" "$@" > "$out/$(basename "$script" .txt).log" 2>&1; then
    tail -n 40 "$out/$(basename "$script" .txt).log"
    echo "FAILED: $(basename "$script") (log in $out)" >&2
    exit 1
  fi
  grep -E "^(> |.*Content error)" "$out/$(basename "$script" .txt).log" | grep "Content error" || true
done
echo "every level script passed: $(echo "$scripts" | wc -w)"
