#!/usr/bin/env bash
# Plays one decoration board headless through its script with a fresh preference file, then
# its second-run script over the same file (the unlock must be kept).
# Usage: play-board.sh KITCHEN CONTENT_DIR BOARD OUT_DIR
set -euo pipefail
kitchen=$1 content=$2 board=$3 out=$4
mkdir -p "$out"
prefs="$out/$board.prefs.json"
rm -f "$prefs"
"$kitchen" --headless --scene "$board" --content "$content" --prefs "$prefs" \
    --script "$content/scripts/boards/$board.txt" --screenshots "$out"
"$kitchen" --headless --scene "$board" --content "$content" --prefs "$prefs" \
    --script "$content/scripts/boards/${board}_kept.txt" --screenshots "$out"
