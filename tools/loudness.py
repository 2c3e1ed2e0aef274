#!/usr/bin/env python3
"""Measures every clip of content/sounds/clips.json as EBU R128 loudness with ffmpeg's ebur128
filter: integrated loudness (LUFS) and true peak (dBTP). Music (clips that stream) aims at
-20 LUFS, effects at -16 LUFS, no peak above -1 dBTP. Clips shorter than the filter's 400 ms
block are measured padded with silence to 400 ms, so that a click counts as it sounds. A mono
clip is measured as it is heard: the window's mixer and the browser play it at full level on
both loudspeakers, 3 LU louder than the mono file measures alone.

  tools/loudness.py                 print the table
  tools/loudness.py --check         print it, exit 1 when a clip is more than 2 LU off its target
                                    or peaks above -1 dBTP (exit 3 when ffmpeg is missing)
  tools/loudness.py --apply         scale the effects' WAV files onto their target, as far as
                                    their peak allows (the music is levelled by tools/music/render.sh)
  tools/loudness.py --markdown FILE also write the table as Markdown (the file's sections after
                                    it, from its first "## " heading on, are kept)
  tools/loudness.py --measure FILE  print one file's loudness and true peak, as heard
"""

import argparse
import array
import json
import math
import os
import re
import shutil
import subprocess
import sys
import wave

MUSIC_TARGET = -20.0
EFFECT_TARGET = -16.0
PEAK_LIMIT = -1.0
TOLERANCE = 2.0


def channels(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries", "stream=channels",
                          "-of", "csv=p=0", path], capture_output=True, text=True, check=True).stdout
    return int(out.split()[0])


def measure(path):
    """(integrated LUFS, true peak dBTP) of an audio file as heard: mono on both loudspeakers."""
    heard = "pan=stereo|c0=c0|c1=c0," if channels(path) == 1 else ""
    cmd = ["ffmpeg", "-nostdin", "-hide_banner", "-nostats", "-i", path,
           "-af", "apad=whole_dur=0.4," + heard + "ebur128=peak=true", "-f", "null", "-"]
    out = subprocess.run(cmd, capture_output=True, text=True, check=True).stderr
    summary = out[out.rfind("Summary:"):]
    lufs = float(re.search(r"I:\s+(-?[\d.]+|-inf) LUFS", summary).group(1))
    peak = float(re.search(r"Peak:\s+(-?[\d.]+|-inf) dBFS", summary).group(1))
    return lufs, peak


def scale_wav(path, gain_db, ceiling_db):
    """Scales a WAV by gain_db; where that would pass ceiling_db, a limiter with 2 ms of
    look-ahead and a 60 ms release holds the peaks under it instead of clipping."""
    with wave.open(path, "rb") as w:
        params = w.getparams()
        rate = w.getframerate()
        frames = array.array("h", w.readframes(w.getnframes()))
    factor = 10 ** (gain_db / 20)
    ceiling = 32767 * 10 ** (ceiling_db / 20)
    x = [v * factor for v in frames]
    ahead = max(1, int(0.002 * rate))
    release = math.exp(-1 / (0.06 * rate))
    # the gain each sample needs, taken early by the look-ahead and let go slowly
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in x]
    gains = [1.0] * len(x)
    g = 1.0
    for i in range(len(x) - 1, -1, -1):
        g = min(need[i], 1 - (1 - g) * release)
        gains[i] = g
    out = []
    for i in range(len(x)):
        g = min(gains[i:i + ahead])
        out.append(x[i] * g)
    scaled = array.array("h", (max(-32767, min(32767, round(v))) for v in out))
    with wave.open(path, "wb") as w:
        w.setparams(params)
        w.writeframes(scaled.tobytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sounds", default=os.path.join(os.path.dirname(__file__), "..", "content", "sounds"))
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--apply", action="store_true")
    parser.add_argument("--markdown")
    parser.add_argument("--measure", metavar="FILE")
    args = parser.parse_args()
    if shutil.which("ffmpeg") is None or shutil.which("ffprobe") is None:
        print("SKIPPED: ffmpeg is not installed (Debian package ffmpeg); loudness not measured")
        return 3
    if args.measure:
        lufs, peak = measure(args.measure)
        print(f"{lufs:.2f} {peak:.2f}")
        return 0
    with open(os.path.join(args.sounds, "clips.json")) as f:
        clips = json.load(f)
    rows = []
    failed = []
    for name, clip in sorted(clips.items()):
        path = os.path.join(args.sounds, clip["file"])
        music = bool(clip.get("stream"))
        target = MUSIC_TARGET if music else EFFECT_TARGET
        lufs, peak = measure(path)
        if args.apply and not music and path.endswith(".wav"):
            for _ in range(3):
                if abs(target - lufs) <= 0.3 and peak <= PEAK_LIMIT:
                    break
                scale_wav(path, target - lufs, PEAK_LIMIT - 1.5)
                lufs, peak = measure(path)
        off = lufs - target
        ok = abs(off) <= TOLERANCE and peak <= PEAK_LIMIT
        if not ok:
            failed.append(name)
        rows.append((name, "music" if music else "effect", lufs, target, peak, ok))
    lines = ["| clip | kind | loudness (LUFS) | target | true peak (dBTP) | within |",
             "|---|---|---|---|---|---|"]
    for name, kind, lufs, target, peak, ok in rows:
        lines.append(f"| {name} | {kind} | {lufs:.1f} | {target:.0f} | {peak:.1f} | {'yes' if ok else 'NO'} |")
    print("\n".join(lines))
    if args.markdown:
        # sections after the table (from the first "## " heading on) are kept as they are
        kept = ""
        if os.path.exists(args.markdown):
            with open(args.markdown) as f:
                text = f.read()
            at = text.find("\n## ")
            kept = text[at:] if at >= 0 else ""
        with open(args.markdown, "w") as f:
            f.write("# Sound levels\n\nMeasured by `python3 tools/loudness.py --markdown docs/sound-levels.md` "
                    "(EBU R128 with ffmpeg's ebur128 filter). Music aims at -20 LUFS integrated, effects at "
                    "-16 LUFS, every clip within 2 LU of its target and no true peak above -1 dBTP. Clips "
                    "shorter than 400 ms are measured padded with silence to 400 ms. The clips are mono and "
                    "are measured as they are heard, on both loudspeakers at full level (3 LU above the "
                    "mono file alone).\n\n")
            f.write("\n".join(lines) + "\n" + kept)
    if args.check and failed:
        print("off target: " + ", ".join(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
