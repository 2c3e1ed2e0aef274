#!/usr/bin/env bash
# Renders the music pieces of tools/music/compose.py into content/sounds/music_*.ogg with
# fluidsynth and Debian's General MIDI soundfont (fluid-soundfont-gm, MIT licence), folds each
# piece's ringing tail onto its beginning so the loop has no seam, sets it to the music's
# loudness (-20 LUFS integrated, as heard: on both loudspeakers) and encodes it as mono OGG
# Vorbis. Writes the pieces' entries into content/sounds/clips.json and the stamp that
# tests/audio checks (music.stamp).
# Needs: fluidsynth fluid-soundfont-gm sox vorbis-tools ffmpeg python3-mido (tools/install-deps.sh
# installs all but the 145 MB soundfont: apt-get install fluid-soundfont-gm).
set -euo pipefail
cd "$(dirname "$0")/../.."
sf2=${SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
if [ ! -f "$sf2" ]; then
  echo "no soundfont at $sf2 (apt-get install fluid-soundfont-gm, or SOUNDFONT=FILE)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=44100
/usr/bin/python3 tools/music/compose.py "$work" | tee "$work/pieces.txt"
while read -r name bars _ _ tempo _; do
  name=${name%:}
  # the loop's exact length in frames: bars x 4 beats x 60 / tempo seconds
  frames=$((bars * 4 * 60 * rate / tempo))
  fluidsynth -ni -q -g 0.5 -R 1 -C 0 -r $rate -F "$work/$name.raw.wav" "$sf2" "$work/$name.mid" </dev/null >/dev/null
  # tail-padded render: the notes that ring past the loop's end go back to its start
  sox "$work/$name.raw.wav" "$work/$name.pad.wav" pad 0 4 remix 1,2
  sox "$work/$name.pad.wav" "$work/$name.head.wav" trim 0s ${frames}s
  sox "$work/$name.pad.wav" "$work/$name.tail.wav" trim ${frames}s
  sox -m -v 1 "$work/$name.head.wav" -v 1 "$work/$name.tail.wav" "$work/$name.fold.wav" trim 0s ${frames}s
  # measured as heard: the mono piece on both loudspeakers
  loudness=$(python3 tools/loudness.py --measure "$work/$name.fold.wav" | cut -d' ' -f1)
  gain=$(python3 -c "print(round(-20 - ($loudness), 2))")
  sox "$work/$name.fold.wav" -b 16 "$work/$name.wav" vol "${gain}dB"
  oggenc -Q -q 0 -o "content/sounds/$name.ogg" "$work/$name.wav"
  seconds=$(python3 -c "print(round($frames / $rate, 6))")
  echo "$name.ogg: $seconds s, measured $loudness LUFS before a gain of $gain dB"
  python3 - "$name" "$seconds" <<'PY'
import json, sys
name, seconds = sys.argv[1], float(sys.argv[2])
path = "content/sounds/clips.json"
clips = json.load(open(path))
clips[name] = {"file": name + ".ogg", "length": seconds, "stream": True}
with open(path, "w") as f:
    json.dump(clips, f, indent=2)
    f.write("\n")
PY
done < "$work/pieces.txt"
sha256sum tools/music/compose.py | cut -d' ' -f1 > content/sounds/music.stamp
echo "stamp: $(cat content/sounds/music.stamp)"
