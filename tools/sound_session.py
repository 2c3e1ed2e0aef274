#!/usr/bin/env python3
"""A family's sound session: the script it plays and the check of what it recorded.

  sound_session.py script CONTENT_DIR OUT.txt [--levels N] [--seed S] [--no-pauses]
      writes a session through the first N levels (5) made from content/scripts/levelN.txt:
      one run of the game from the first screen, the menu between levels, screenshots
      dropped, and a child's pauses: a second or two before each action, longer ones to look
      around a new screen, the board and the done screen, and a few long ones so each piece of
      music is heard for longer than it lasts. Beside it OUT.json maps each script line to its
      level, section and line in the level's script.

  sound_session.py analyse CONTENT_DIR LOG RAW SCRIPT_MAP
      reads the window's log (its "Audio:" lines) and the disk driver's raw recording and
      prints, with pass or fail:
        (a) no musical loop shorter than 60 s: from the log (which piece played when, its
            length, restarts) and from the recording (self-similarity of music-only
            stretches: no repeat under 60 s, the piece's own loop found where it is long enough)
        (b) a distinct sound at every cooking step: a table of the steps and what sounded,
            failing a step with no sound or only the button click, or two kinds of step
            sounding the same; the recording is checked for energy at each of them
        (c) loudness with ffmpeg's ebur128: music-only stretches about -20 LUFS, effects about
            -16 LUFS (estimated from the mix minus the music around them), peaks against -1 dBFS
      Exits 1 when a check fails.
"""

# Sections: [script] the session script · [log] reading the log · [audio] the recording ·
# [checks] the three checks · [main]

import argparse
import json
import math
import os
import random
import re
import sys
import tempfile
import wave

# ---------------------------------------------------------------------------------- [script]

# Taps that move between screens or open a panel: not cooking steps.
NAVIGATION = re.compile(
    r"^Canvas/(PlayButton|Levels/Level\d+|NextBtn|NextArrow|Category\d+|DoneBtn|ToMenu)$")
ACTIONS = ("tap", "drag", "hold")

# Long pauses (seconds): where a child stays a while. The few longest ones let each piece of
# music play on for longer than it lasts, so its own loop shows in the recording.
PAUSES = {"menu": 25, "screen": 12, "board": 35, "done": 25}
LONG_PAUSES = {(1, "menu"): 135, (2, "screen"): 130, (3, "board"): 125, (4, "done"): 115}


def action_of(line):
    words = line.split("#", 1)[0].split()
    return words if words and words[0] in ACTIONS else None


def make_script(content, out, levels, seed, pauses=True):
    rng = random.Random(seed)
    long_pauses = dict(LONG_PAUSES)  # each taken once
    lines, where = [], {}
    planned = 0.0

    def emit(text, info=None):
        lines.append(text)
        if info is not None:
            where[len(lines) + 1] = info  # its line in the file, after the heading line

    for n in range(1, levels + 1):
        source = os.path.join(content, "scripts", f"level{n}.txt")
        with open(source) as f:
            body = f.read().splitlines()
        # After the first level the session is on the menu already: start from the level's button.
        if n > 1:
            start = next(i for i, l in enumerate(body) if l.startswith(f"expect-active Canvas/Levels/Level{n}"))
            body = body[start:]
        emit(f"# ---- level {n} ({source})")
        section = f"level {n}"
        screen_start = False
        for i, text in enumerate(body, start=1):
            stripped = text.strip()
            if stripped.startswith("screenshot"):
                continue
            if stripped.startswith("# "):
                section = stripped[2:].split(":")[0].split(".")[0]
            words = action_of(stripped)
            if words:
                target = words[1]
                kind = None
                if re.match(r"^Canvas/Levels/Level\d+$", target):
                    kind = "menu"
                elif target == "Canvas/DoneBtn":
                    kind = "board"
                elif target == "Canvas/ToMenu":
                    kind = "done"
                elif screen_start:
                    kind = "screen"
                pause = round(rng.uniform(0.5, 1.5), 1)
                if kind:
                    pause = long_pauses.pop((n, kind), PAUSES[kind])
                if pauses:
                    emit(f"wait {pause}  # a child's pause")
                    planned += pause
                screen_start = False
                emit(stripped, {"level": n, "line": i, "section": section, "source": source, "action": stripped})
                if target in ("Canvas/NextBtn", "Canvas/NextArrow"):
                    screen_start = True
                continue
            m = re.match(r"^wait ([0-9.]+)", stripped)
            if m:
                planned += float(m.group(1))
            emit(stripped)
    with open(out, "w") as f:
        f.write("# A family's sound session, written by tools/sound_session.py from the level scripts.\n")
        f.write("\n".join(lines) + "\n")
    with open(os.path.splitext(out)[0] + ".json", "w") as f:
        json.dump({str(k): v for k, v in where.items()}, f, indent=1)
    print(f"sound session: {out}: {levels} levels, {planned / 60:.1f} min of waits and pauses planned")


# ------------------------------------------------------------------------------------- [log]

START = re.compile(r'^Audio: "([^"]+)" starts( looping)? at ([0-9.]+) s( \(silent\))?$')
STOP = re.compile(r'^Audio: "([^"]+)" stops at ([0-9.]+) s$')
FORMAT = re.compile(r"^Audio: mixing (\d+) Hz, (\d+) channels, (\d+)-bit( float)? on (\S+)$")
STEP = re.compile(r"^> (\d+): (.*)$")


class Sound:
    def __init__(self, name, start, loop, silent, music, length, step):
        self.name, self.start, self.loop, self.silent, self.music = name, start, loop, silent, music
        self.end = None if loop else start + length
        self.step = step  # the script line current when it started


def read_log(path, clips, script_map):
    """(format, sounds, steps): the mixer's format, every sound with its start and end, and
    the action lines of the script in the order they ran."""
    fmt, sounds, steps = None, [], []
    step = None
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = STEP.match(line)
            if m:
                if m.group(1) in script_map:
                    step = int(m.group(1))
                    steps.append(step)
                continue
            m = FORMAT.match(line)
            if m:
                fmt = {"rate": int(m.group(1)), "channels": int(m.group(2)), "bits": int(m.group(3)),
                       "float": bool(m.group(4)), "driver": m.group(5)}
                continue
            m = START.match(line)
            if m:
                name = m.group(1)
                clip = clips.get(name, {})
                music = bool(clip.get("stream"))
                if music:  # the one music stream: a new piece ends the one before
                    for s in sounds:
                        if s.music and s.end is None:
                            s.end = float(m.group(3))
                sounds.append(Sound(name, float(m.group(3)), bool(m.group(2)), bool(m.group(4)), music,
                                    float(clip.get("length", 0)), step))
                continue
            m = STOP.match(line)
            if m:
                for s in reversed(sounds):
                    if s.name == m.group(1) and s.end is None:
                        s.end = float(m.group(2))
                        break
    return fmt, sounds, steps


# ----------------------------------------------------------------------------------- [audio]

def read_raw(path, fmt):
    import numpy as np
    if fmt["float"]:
        data = np.fromfile(path, dtype="<f4")
    else:
        data = np.fromfile(path, dtype="<i2").astype(np.float32) / 32768.0
    return data.reshape(-1, fmt["channels"])


def loudness_of(samples, rate):
    """(integrated LUFS, true peak dBTP) of float samples, by tools/loudness.py's ffmpeg measure."""
    import numpy as np
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import loudness
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "part.wav")
        with wave.open(path, "wb") as w:
            w.setnchannels(samples.shape[1])
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes((np.clip(samples, -1, 32767 / 32768) * 32768).astype("<i2").tobytes())
        return loudness.measure(path)


def band_features(mono, rate, hop=1024, size=2048, bands=48):
    """Log energy in `bands` log-spaced bands (80 Hz to 10 kHz) of each hop: frames x bands."""
    import numpy as np
    n = 1 + max(0, (len(mono) - size) // hop)
    window = np.hanning(size).astype(np.float32)
    edges = np.geomspace(80, 10000, bands + 1)
    bins = np.fft.rfftfreq(size, 1 / rate)
    which = np.clip(np.searchsorted(edges, bins) - 1, -1, bands)
    out = np.zeros((n, bands), dtype=np.float32)
    for begin in range(0, n, 4096):
        idx = np.arange(begin, min(n, begin + 4096))
        frames = mono[idx[:, None] * hop + np.arange(size)[None, :]] * window
        power = np.abs(np.fft.rfft(frames, axis=1)) ** 2
        for b in range(bands):
            out[idx, b] = power[:, which == b].sum(axis=1)
    return np.log10(out + 1e-10)


def lag_similarity(features, mask):
    """r[L]: the mean cosine similarity of frames L apart, both music only (mask), each band's
    mean taken off first; and the number of frame pairs behind each r[L]."""
    import numpy as np
    f = features - (features[mask].mean(axis=0) if mask.any() else 0)
    norms = np.linalg.norm(f, axis=1)
    u = np.where(norms[:, None] > 0, f / np.maximum(norms[:, None], 1e-9), 0) * mask[:, None]
    n = len(u)
    size = 1 << (2 * n - 1).bit_length()
    spectrum = np.fft.rfft(u, size, axis=0)
    corr = np.fft.irfft((spectrum * np.conj(spectrum)).sum(axis=1), size)[:n]
    m = np.fft.rfft(mask.astype(np.float64), size)
    pairs = np.rint(np.fft.irfft(m * np.conj(m), size)[:n])
    return np.where(pairs > 0, corr / np.maximum(pairs, 1), 0), pairs


# ---------------------------------------------------------------------------------- [checks]

MIN_LOOP = 60.0           # no music may repeat sooner than this (seconds)
REPEAT = 0.8              # lag similarity from which a stretch counts as repeating
LOOP_FOUND = 0.85         # ... and at which a piece's own loop counts as found
HOP = 1024                # frames of the features
GENERIC = {"click"}       # the button click: an answer to any tap, not a cooking sound
# Kinds of step that are one action in different places and may share their sound: setting
# a dish or tray down; filling a tin or a ramekin; opening the oven (its door, or the oven
# where the screen has no door of its own).
SAME_ACTION = [{"drag -> CounterSpot", "drag -> Plate", "drag -> Tray"}, {"drag -> TinSpot", "drag -> Ramekin"},
               {"tap Door", "tap Oven"}]


def step_kind(words):
    """What a step does, for telling steps apart: the verb and where it acts ("drag -> Bowl",
    "tap Door"), indices and the hit areas left out."""
    def place(path):
        parts = [p for p in path.split("/") if p not in ("Canvas", "Hit") and not p.isdigit()]
        return "/".join(parts) or path.split("/")[-1]
    if words[0] == "drag":
        return "drag -> " + place(words[-1])
    return words[0] + " " + place(words[1])


def music_only_mask(sounds, frames, rate, total):
    """Frames in which music plays and no effect sounds (with a short margin around effects)."""
    import numpy as np
    t = (np.arange(frames) * HOP + HOP) / rate
    music = np.zeros(frames, bool)
    effect = np.zeros(frames, bool)
    for snd in sounds:
        end = snd.end if snd.end is not None else total
        if snd.music and not snd.silent:
            music |= (t >= snd.start + 0.1) & (t < end)
        elif not snd.music:
            effect |= (t >= snd.start - 0.1) & (t < end + 0.5)
    return music & ~effect, t


def runs(mask, minimum):
    """(begin, end) index pairs of the runs of True at least `minimum` long."""
    out, begin = [], None
    for i, v in enumerate(list(mask) + [False]):
        if v and begin is None:
            begin = i
        elif not v and begin is not None:
            if i - begin >= minimum:
                out.append((begin, i))
            begin = None
    return out


def check_loops(sounds, clips, features, clean, t, rate, total):
    import numpy as np
    print("\n(a) no musical loop shorter than 60 s")
    ok = True
    pieces = [s for s in sounds if s.music]
    print(f"  {'piece':18} {'length':>7} {'plays':>5} {'longest':>8} {'heard':>7}  repeats (lag similarity)")
    last_start = {}
    restarts = []
    for s in pieces:
        if s.name in last_start and s.start - last_start[s.name] < MIN_LOOP:
            restarts.append((s.name, s.start, s.start - last_start[s.name]))
        last_start[s.name] = s.start
    hop_s = HOP / rate
    for name in sorted({s.name for s in pieces}):
        plays = [s for s in pieces if s.name == name]
        length = float(clips.get(name, {}).get("length", 0))
        stretches = [((s.end if s.end is not None else total) - s.start, s) for s in plays]
        heard = sum(d for d, _ in stretches)
        longest, longest_play = max(stretches, key=lambda x: x[0])
        notes = []
        if length < MIN_LOOP:
            ok = False
            notes.append(f"FAIL: the piece is {length:.1f} s long")
        if not all(s.loop for s in plays):
            notes.append("(plays once, not looping)")
        # The recording over its longest play: no repeat sooner than 60 s; its own loop found
        # when the play is longer than the piece.
        sel = (t >= longest_play.start) & (t < longest_play.start + longest)
        idx = np.nonzero(sel)[0]
        if len(idx) * hop_s > 20:
            r, pairs = lag_similarity(features[idx], clean[idx])
            lag = np.arange(len(r)) * hop_s
            enough = pairs >= 3.0 / hop_s
            short = (lag >= 0.5) & (lag < MIN_LOOP) & enough
            if short.any():
                i = int(np.argmax(np.where(short, r, -9)))
                word = "FAIL: repeats" if r[i] >= REPEAT else "highest"
                if r[i] >= REPEAT:
                    ok = False
                notes.append(f"{word} {r[i]:.2f} at {lag[i]:.1f} s under 60 s")
            own = (np.abs(lag - length) < 1.0) & enough
            if length > 0 and own.any():
                i = int(np.argmax(np.where(own, r, -9)))
                found = r[i] >= LOOP_FOUND
                notes.append(f"its own loop {'found' if found else 'NOT found'}: {r[i]:.2f} at {lag[i]:.1f} s")
                if not found:
                    ok = False
            elif length > 0:
                notes.append("(its own loop not reached: the longest play is shorter than the piece)")
        print(f"  {name:18} {length:6.1f}s {len(plays):5} {longest:7.1f}s {heard:6.1f}s  " + "; ".join(notes))
    for name, at, after in restarts:
        ok = False
        print(f"  FAIL: {name} started again from its beginning at {at:.1f} s, {after:.1f} s after its last start")
    print(f"  (a) {'PASS' if ok else 'FAIL'}: every piece at least 60 s long, no repeat under 60 s in the recording"
          if ok else "  (a) FAIL")
    return ok


def check_steps(sounds, steps, script_map, features, rate):
    print("\n(b) a distinct sound at every cooking step")
    ok = True
    by_step = {}
    for s in sounds:
        if not s.music and s.step is not None:
            by_step.setdefault(s.step, []).append(s)
    rows, kinds = [], {}
    hop_s = HOP / rate
    for line in steps:
        info = script_map[str(line)]
        words = info["action"].split()
        target = words[1]
        if NAVIGATION.match(target) or words[0] not in ACTIONS:
            continue
        heard = [s for s in by_step.get(line, []) if not s.silent]
        names = sorted({s.name for s in heard})
        kind = step_kind(words)
        cooking = [n for n in names if n not in GENERIC]
        kinds.setdefault(kind, set()).update(cooking)
        verdict = "ok"
        if not names:
            verdict, ok = "FAIL: no sound", False
        elif not cooking:
            verdict, ok = "FAIL: only the button click", False
        # The recording at the step's first cooking sound: a rise in some band over the second before.
        rise = None
        first = min((s for s in heard if s.name not in GENERIC), key=lambda s: s.start, default=None)
        if first is not None:
            i0 = int(first.start / hop_s)
            before = features[max(0, i0 - int(0.6 / hop_s)):max(1, i0 - 2)]
            after = features[i0:i0 + max(2, int(0.4 / hop_s))]
            if len(before) and len(after):
                rise = float(10 * (after.mean(axis=0) - before.mean(axis=0)).max())
                if rise < 3:
                    verdict, ok = f"FAIL: not heard in the recording (+{rise:.1f} dB)", False
        rows.append((info["level"], info["section"], info["action"], names, rise, verdict, kind))
    print(f"  {'lvl':3} {'step':58} {'sounds':34} {'rise':>6}  verdict")
    for level, section, action, names, rise, verdict, kind in rows:
        r = f"{rise:+5.1f}" if rise is not None else "   - "
        print(f"  {level:<3} {(section + ': ' + action)[:58]:58} {', '.join(names)[:34]:34} {r}dB  {verdict}")
    print("  kinds of cooking step and their sounds:")
    for kind, names in sorted(kinds.items()):
        print(f"    {kind:34} {', '.join(sorted(names)) or '(none)'}")
    listed = sorted(kinds.items())
    for i, (kind, names) in enumerate(listed):
        for other, other_names in listed[:i]:
            if names and names == other_names and not any({kind, other} <= group for group in SAME_ACTION):
                ok = False
                print(f"  FAIL: \"{kind}\" and \"{other}\" sound the same ({', '.join(sorted(names))})")
    print(f"  (b) {'PASS' if ok else 'FAIL'}: {len(rows)} cooking steps, {len(kinds)} kinds")
    return ok


def check_loudness(sounds, clips, data, clean, t, rate, total, duck):
    import numpy as np
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import loudness
    print("\n(c) loudness (EBU R128, ffmpeg ebur128) and peaks")
    ok = True
    hop_s = HOP / rate

    def cut(spans):
        parts = [data[int(a * rate):int(b * rate)] for a, b in spans if b > a]
        return np.concatenate(parts) if parts else None

    music_level = {}
    print(f"  {'music, music-only stretches':34} {'LUFS':>6} {'target':>6}  {'seconds':>7}")
    all_spans = []
    for name in sorted({s.name for s in sounds if s.music}):
        sel = np.zeros(len(t), bool)
        for s in sounds:
            if s.name == name:
                sel |= (t >= s.start) & (t < (s.end if s.end is not None else total))
        spans = [(t[a], t[b - 1] + hop_s) for a, b in runs(clean & sel, int(2 / hop_s))]
        all_spans += spans
        part = cut(spans)
        if part is None:
            print(f"  {name:34} no music-only stretch of 2 s")
            continue
        lufs, _ = loudness_of(part, rate)
        music_level[name] = lufs
        within = abs(lufs - loudness.MUSIC_TARGET) <= loudness.TOLERANCE
        ok &= within
        print(f"  {name:34} {lufs:6.1f} {loudness.MUSIC_TARGET:6.0f}  {len(part) / rate:7.1f}  {'' if within else 'FAIL'}")
    part = cut(all_spans)
    if part is not None:
        lufs, _ = loudness_of(part, rate)
        within = abs(lufs - loudness.MUSIC_TARGET) <= loudness.TOLERANCE
        ok &= within
        print(f"  {'all music':34} {lufs:6.1f} {loudness.MUSIC_TARGET:6.0f}  {len(part) / rate:7.1f}  {'' if within else 'FAIL'}")

    def music_at(a, b):
        """The music's loudness under a span, as power, ducked under the fanfare."""
        for s in sounds:
            if s.music and s.start <= a < (s.end if s.end is not None else total) and s.name in music_level:
                level = music_level[s.name]
                if any(f.name == "level_finished" and f.start <= b and (f.end or total) >= a for f in sounds):
                    level += 20 * math.log10(duck)
                return 10 ** (level / 10)
        return 0.0

    print(f"  {'effect: mix while it plays':34} {'LUFS':>6} {'alone':>6} {'target':>6}  {'plays':>5}")
    effects = {}
    for s in sounds:
        if not s.music and not s.silent:
            end = s.end if s.end is not None else total
            effects.setdefault(s.name, []).append((s.start, max(end, s.start + 0.4)))
    alone_all = []
    for name in sorted(effects):
        spans = effects[name]
        part = cut(spans)
        lufs, _ = loudness_of(part, rate)
        weights = [b - a for a, b in spans]
        under = sum(w * music_at(a, b) for w, (a, b) in zip(weights, spans)) / sum(weights)
        mix = 10 ** (lufs / 10)
        alone = 10 * math.log10(mix - under) if mix > under * 1.12 else None
        verdict = ""
        if alone is None:
            verdict = "FAIL: not above the music"
            ok = False
        elif abs(alone - loudness.EFFECT_TARGET) > loudness.TOLERANCE:
            verdict = "FAIL"
            ok = False
        alone_all.append((alone, sum(weights)))
        a = f"{alone:6.1f}" if alone is not None else "     -"
        print(f"  {name:34} {lufs:6.1f} {a} {loudness.EFFECT_TARGET:6.0f}  {len(spans):5}  {verdict}")
    print("  (alone: the mix's power less the music's around it; effects that overlap count together)")

    peak = np.abs(data).max(axis=1)
    top = float(peak.max()) if len(peak) else 0.0
    limit = 10 ** (loudness.PEAK_LIMIT / 20)
    over = np.nonzero(peak > limit)[0]
    clipped = int((peak >= 32767 / 32768).sum())
    print(f"  highest sample {20 * math.log10(max(top, 1e-9)):.2f} dBFS; {len(over)} samples above "
          f"{loudness.PEAK_LIMIT:.0f} dBFS, {clipped} at full scale (clipped)")
    if len(over):
        ok = False
        seconds = sorted({int(i / rate) for i in over})
        print(f"  FAIL: peaks above {loudness.PEAK_LIMIT:.0f} dBFS in {len(seconds)} seconds of the recording; the first:")
        for sec in seconds[:6]:
            playing = sorted({s.name for s in sounds if s.start <= sec + 1 and (s.end or total) >= sec and not s.silent})
            print(f"    {sec // 60:3d}:{sec % 60:02d}  {', '.join(playing)}")
    print(f"  (c) {'PASS' if ok else 'FAIL'}")
    return ok


def analyse(content, log_path, raw_path, map_path):
    with open(os.path.join(content, "sounds", "clips.json")) as f:
        clips = json.load(f)
    with open(map_path) as f:
        script_map = json.load(f)
    fmt, sounds, steps = read_log(log_path, clips, script_map)
    if fmt is None:
        print(f"{log_path}: no \"Audio: mixing\" line: the game had no sound device", file=sys.stderr)
        return 2
    rate = fmt["rate"]
    data = read_raw(raw_path, fmt)
    total = len(data) / rate
    duck = 0.35
    try:
        with open(os.path.join(content, "scenes", "Start.json")) as f:
            found = re.search(r'"duckVolume":\s*([0-9.]+)', f.read())
            duck = float(found.group(1)) if found else duck
    except OSError:
        pass
    print(f"sound session: {total / 60:.1f} min recorded ({rate} Hz, {fmt['channels']} channels, {fmt['driver']}), "
          f"{len(sounds)} sounds started, {len(steps)} player actions")
    mono = data.mean(axis=1)
    features = band_features(mono, rate, HOP)
    clean, t = music_only_mask(sounds, len(features), rate, total)
    results = {
        "(a) no musical loop under 60 s": check_loops(sounds, clips, features, clean, t, rate, total),
        "(b) a distinct sound at every cooking step": check_steps(sounds, steps, script_map, features, rate),
        "(c) loudness and peaks": check_loudness(sounds, clips, data, clean, t, rate, total, duck),
    }
    print("\nsummary:")
    for name, passed in results.items():
        print(f"  {'PASS' if passed else 'FAIL'}  {name}")
    return 0 if all(results.values()) else 1


# ------------------------------------------------------------------------------------ [main]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("script")
    p.add_argument("content")
    p.add_argument("out")
    p.add_argument("--levels", type=int, default=5)
    p.add_argument("--seed", type=int, default=4)
    p.add_argument("--no-pauses", action="store_true", help="the level scripts' own waits only (a quick look)")
    p = sub.add_parser("analyse")
    p.add_argument("content")
    p.add_argument("log")
    p.add_argument("raw")
    p.add_argument("script_map")
    args = parser.parse_args()
    if args.command == "script":
        make_script(args.content, args.out, args.levels, args.seed, not args.no_pauses)
        return 0
    return analyse(args.content, args.log, args.raw, args.script_map)


if __name__ == "__main__":
    sys.exit(main())
