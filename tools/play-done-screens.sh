#!/usr/bin/env bash
# Plays the done screen of every level of the level table headless (tools/done-screens.py
# writes the script), with a screenshot of each friend eating and happy.
# Usage: play-done-screens.sh KITCHEN CONTENT_DIR OUT_DIR
set -euo pipefail
kitchen=$1 content=$2 out=$3
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out"
python3 "$here/done-screens.py" "$content" > "$out/done-screens.txt"
"$kitchen" --headless --content "$content" --script "$out/done-screens.txt" --screenshots "$out"
