#!/usr/bin/env bash
# Checks that content/sounds/music_*.ogg were rendered from the composition as it stands: the
# stamp render.sh wrote is the hash of tools/music/compose.py. (Rendering again needs the
# 145 MB soundfont, which the tests do not; tools/music/render.sh renders and stamps.)
set -euo pipefail
cd "$(dirname "$0")/../.."
want=$(sha256sum tools/music/compose.py | cut -d' ' -f1)
have=$(cat content/sounds/music.stamp)
if [ "$want" != "$have" ]; then
  echo "content/sounds/music_*.ogg are older than tools/music/compose.py: run bash tools/music/render.sh"
  exit 1
fi
for f in $(python3 -c "import json; print(' '.join(v['file'] for v in json.load(open('content/sounds/clips.json')).values() if v.get('stream')))"); do
  test -f "content/sounds/$f" || { echo "content/sounds/$f is missing"; exit 1; }
done
echo "music current with tools/music/compose.py"
