#!/usr/bin/env bash
# Plays the script content/scripts/levelN.txt of every level N of the level table, in order,
# over one preference file, as a child would play the game from level 1 on: each script starts
# where the one before left the store. Usage: play-levels.sh KITCHEN CONTENT_DIR OUT_DIR [extra kitchen options]
set -euo pipefail
kitchen=$1
content=$2
out=$3
shift 3
rm -rf "$out"
mkdir -p "$out/screenshots"
prefs="$out/prefs.json"
# One script per row of the level table, in row order; a level without its script fails.
levels=$(python3 -c 'import json, sys; print(" ".join(str(r["level"]) for r in json.load(open(sys.argv[1]))["levels"]))' \
    "$content/levels.json")
scripts=
for n in $levels; do
  if [ ! -f "$content/scripts/level$n.txt" ]; then
    echo "level $n of $content/levels.json has no script $content/scripts/level$n.txt" >&2
    exit 1
  fi
  scripts="$scripts $content/scripts/level$n.txt"
done
if [ -z "$scripts" ]; then
  echo "no levels in $content/levels.json" >&2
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
