#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sounds/ and writes clips.json.

Mono 22050 Hz 16-bit WAV, standard library only. Every clip is built from a fixed seed,
so running the script again gives the same files. Loops are made seamless by wrapping the
tails of their events around to the start (or cross-fading noise that runs past the end).

Usage: python3 tools/make_sounds.py [output folder]
"""

import json
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi
# Every length is a multiple of 1/50 s, so the frame count is whole and the length in
# clips.json is exact.
STEP_FRAMES = RATE // 50


def frames_of(seconds):
    n = round(seconds * RATE)
    assert n % STEP_FRAMES == 0, f"{seconds} s is not a multiple of 0.02 s"
    return n


def midi_hz(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def add_wrapped(buf, start, samples):
    """Mixes samples into buf from frame start, wrapping past the end (for loops)."""
    n = len(buf)
    for i, s in enumerate(samples):
        buf[(start + i) % n] += s


def add_clipped(buf, start, samples):
    """Mixes samples into buf from frame start, dropping what falls past the end."""
    end = min(len(buf), start + len(samples))
    for i in range(max(0, start), end):
        buf[i] += samples[i - start]


def tone(freq, seconds, partials=((1, 1.0),), attack=0.008, decay=0.3, vibrato=0.0):
    """A plucked tone: sum of partials (ratio, gain), quick attack, exponential decay."""
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay)
        f = freq * (1 + vibrato * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.15))
        s = 0.0
        for k, (ratio, gain) in enumerate(partials):
            phase[k] += TAU * f * ratio / RATE
            s += gain * math.sin(phase[k])
        out[i] = s * env
    # Short release so the tail ends at zero.
    rel = min(n, int(0.02 * RATE))
    for i in range(rel):
        out[n - 1 - i] *= i / rel
    return out


def one_pole_lowpass(samples, cutoff):
    a = math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = []
    for x in samples:
        y = (1 - a) * x + a * y
        out.append(y)
    return out


def bandpass_sweep(samples, cutoff_at, q=1.5):
    """State-variable band-pass whose centre frequency follows cutoff_at(i)."""
    low = band = 0.0
    damp = 1.0 / q
    out = []
    for i, x in enumerate(samples):
        f = 2 * math.sin(math.pi * min(cutoff_at(i), RATE / 6) / RATE)
        low += f * band
        high = x - low - damp * band
        band += f * high
        out.append(band)
    return out


def noise(rng, n):
    return [rng.uniform(-1, 1) for _ in range(n)]


def seamless(samples, n, fade):
    """Folds a buffer of n + fade frames into n frames that loop without a seam."""
    out = samples[:n]
    for i in range(fade):
        w = i / fade
        a = math.sin(0.5 * math.pi * w)
        b = math.cos(0.5 * math.pi * w)
        out[i] = samples[i] * a + samples[n + i] * b
    return out


def fade_edges(samples, fade_in=0.004, fade_out=0.03):
    n = len(samples)
    a = min(n, int(fade_in * RATE))
    b = min(n, int(fade_out * RATE))
    for i in range(a):
        samples[i] *= i / a
    for i in range(b):
        samples[n - 1 - i] *= i / b
    return samples


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


# --- clips ---------------------------------------------------------------------------


def pour_loop():
    """Gentle pouring: soft low-passed noise with a slow swell and little bubbles."""
    rng = random.Random(11)
    n = frames_of(2.0)
    fade = int(0.25 * RATE)
    raw = noise(rng, n + fade)
    body = one_pole_lowpass(one_pole_lowpass(raw, 900), 1400)
    hiss = one_pole_lowpass(raw, 3500)
    mixed = []
    for i in range(n + fade):
        t = i / RATE
        # Swell periods divide 2 s, so the level lines up across the loop seam.
        level = 0.85 + 0.1 * math.sin(TAU * 1.5 * t) + 0.05 * math.sin(TAU * 4 * t)
        mixed.append(level * (body[i] * 3.0 + hiss[i] * 0.35))
    buf = seamless(mixed, n, fade)
    for k in range(7):
        start = rng.randrange(n)
        f0 = rng.uniform(500, 900)
        m = int(0.06 * RATE)
        bubble = []
        ph = 0.0
        for i in range(m):
            t = i / RATE
            ph += TAU * f0 * (1 + 6 * t) / RATE
            bubble.append(math.sin(ph) * math.exp(-t / 0.015) * 0.12)
        add_wrapped(buf, start, bubble)
    return normalise(buf, 0.4)


def mix_loop():
    """Whisking: a soft swish of wire through batter on every turn of the whisk (0.3 s, as the
    whisk's stir), each with a faint tap of the wires on the bowl; alternately brighter and darker."""
    rng = random.Random(23)
    n = frames_of(2.4)
    buf = [0.0] * n
    strokes = 8
    period = n // strokes
    for k in range(strokes):
        m = period + int(0.06 * RATE)
        centre = 2300 if k % 2 == 0 else 1700
        swish = one_pole_lowpass(
            bandpass_sweep(noise(rng, m), lambda i: centre * (0.8 + 0.4 * math.sin(math.pi * i / m)), q=1.6), 4500)
        wet = one_pole_lowpass(noise(rng, m), 500)
        out = []
        for i in range(m):
            x = i / m
            # a quick rise and a longer fall, like a stroke that speeds up then slows down
            env = math.sin(0.5 * math.pi * x / 0.3) ** 2 if x < 0.3 else math.cos(0.5 * math.pi * (x - 0.3) / 0.7) ** 2
            out.append((swish[i] * 0.8 + wet[i] * 2.5) * env * (1.0 if k % 2 == 0 else 0.85))
        add_wrapped(buf, k * period, out)
        tap = tone(rng.uniform(1900, 2200), 0.05, ((1, 1.0), (2.4, 0.25)), attack=0.002, decay=0.008)
        add_wrapped(buf, k * period + int(0.05 * RATE), [x * 0.03 for x in tap])
    return normalise(buf, 0.45)


def drop():
    """A soft plop: a rising bubble tone over a low thump."""
    n = frames_of(0.36)
    buf = [0.0] * n
    ph = ph2 = 0.0
    for i in range(n):
        t = i / RATE
        f = 260 + 700 * (1 - math.exp(-t / 0.04))
        ph += TAU * f / RATE
        ph2 += TAU * (140 - 60 * t) / RATE
        buf[i] = (math.sin(ph) * math.exp(-t / 0.07) * 0.8
                  + math.sin(ph2) * math.exp(-t / 0.05) * 0.6) * min(1.0, t / 0.003)
    return normalise(fade_edges(buf), 0.7)


def click():
    """A short wooden tick."""
    rng = random.Random(5)
    n = frames_of(0.06)
    buf = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        ph += TAU * 1900 / RATE
        buf[i] = (math.sin(ph) * 0.8 + rng.uniform(-1, 1) * 0.25 * math.exp(-t / 0.002)) * math.exp(-t / 0.012)
    return normalise(fade_edges(buf, 0.0005, 0.01), 0.55)


def reveal():
    """A rising sparkle: a quick bell arpeggio with a shimmer on top."""
    rng = random.Random(7)
    n = frames_of(1.2)
    buf = [0.0] * n
    bell = ((1, 1.0), (2.0, 0.3), (3.01, 0.12), (5.4, 0.05))
    for k, note in enumerate((84, 88, 91, 96, 100)):
        s = tone(midi_hz(note), 0.7, bell, attack=0.003, decay=0.22)
        add_clipped(buf, int(k * 0.09 * RATE), [x * 0.5 for x in s])
    for _ in range(14):
        start = int(rng.uniform(0.05, 0.8) * RATE)
        s = tone(rng.uniform(2500, 4500), 0.15, ((1, 1.0),), attack=0.002, decay=0.04)
        add_clipped(buf, start, [x * 0.12 for x in s])
    return normalise(fade_edges(buf), 0.65)


def level_finished():
    """A short happy fanfare: three pick-up notes and a held major chord."""
    n = frames_of(1.5)
    buf = [0.0] * n
    horn = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08))
    for start, note in ((0.0, 67), (0.14, 72), (0.28, 76)):
        s = tone(midi_hz(note), 0.2, horn, attack=0.012, decay=0.12)
        add_clipped(buf, int(start * RATE), [x * 0.35 for x in s])
    for note in (72, 76, 79, 84):
        s = tone(midi_hz(note), 1.08, horn, attack=0.02, decay=0.5, vibrato=0.004)
        add_clipped(buf, int(0.42 * RATE), [x * 0.22 for x in s])
    return normalise(fade_edges(buf, 0.002, 0.15), 0.7)


def reward():
    """A bright two-note chime."""
    n = frames_of(1.2)
    buf = [0.0] * n
    chime = ((1, 1.0), (2.76, 0.35), (5.4, 0.15), (8.93, 0.05))
    for start, note in ((0.0, 88), (0.16, 95)):
        s = tone(midi_hz(note), 1.0, chime, attack=0.002, decay=0.35)
        add_clipped(buf, int(start * RATE), [x * 0.5 for x in s])
    return normalise(fade_edges(buf, 0.002, 0.1), 0.65)


def whoosh():
    """Air moving past: noise through a band-pass that sweeps up and back down."""
    rng = random.Random(3)
    n = frames_of(0.5)
    raw = noise(rng, n)
    swept = bandpass_sweep(raw, lambda i: 300 + 2600 * math.sin(math.pi * i / n), q=1.8)
    buf = [swept[i] * math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return normalise(fade_edges(buf), 0.6)


def chop_loop():
    """A knife on a wooden board: a short woody thock each time the blade comes down (at 0.2 s
    of every 0.4 s, as the knife's chop), with a faint crisp slice just before it."""
    rng = random.Random(31)
    n = frames_of(1.2)
    buf = [0.0] * n
    strokes = 3
    period = n // strokes
    for k in range(strokes):
        hit = k * period + period // 2
        # the blade through the food: a brief, soft, bright brush of noise
        m = int(0.03 * RATE)
        slice_ = one_pole_lowpass(bandpass_sweep(noise(rng, m), lambda i: 2400 + 800 * i / m, q=1.5), 5000)
        add_wrapped(buf, hit - m, [x * 0.1 * math.sin(math.pi * i / m) for i, x in enumerate(slice_)])
        # the board: a hollow woody thock, two body modes and a breath of noise, quickly damped
        f0 = rng.uniform(430, 470)
        knock = tone(f0, 0.14, ((1, 1.0), (2.32, 0.3)), attack=0.003, decay=0.022)
        body = tone(f0 * 0.42, 0.14, ((1, 1.0),), attack=0.002, decay=0.035)
        thud = one_pole_lowpass(one_pole_lowpass(noise(rng, len(knock)), 2500), 2500)
        out = [(knock[i] + body[i] * 0.7 + thud[i] * 1.2 * math.exp(-i / (0.005 * RATE))) * (1.0 if k != 1 else 0.85)
               for i in range(len(knock))]
        add_wrapped(buf, hit, out)
    return normalise(buf, 0.6)


def machine_loop():
    """A kitchen blender: a low motor hum with a whirring chop, steady across the seam."""
    rng = random.Random(31)
    n = frames_of(2.0)
    fade = int(0.2 * RATE)
    raw = noise(rng, n + fade)
    whirr = one_pole_lowpass(raw, 1600)
    out = []
    for i in range(n + fade):
        t = i / RATE
        # 110 Hz motor with harmonics; the chop rate (12 Hz) divides the 2 s loop.
        hum = 0.5 * math.sin(TAU * 110 * t) + 0.25 * math.sin(TAU * 220 * t) + 0.12 * math.sin(TAU * 330 * t)
        chop = 0.6 + 0.4 * math.sin(TAU * 12 * t) ** 2
        out.append(hum * 0.5 + whirr[i] * 2.2 * chop)
    return normalise(seamless(out, n, fade), 0.4)


def knife_cut():
    """A knife through a soft banana: a short bright slide, then the blade's tap on the board."""
    rng = random.Random(41)
    n = frames_of(0.4)
    buf = [0.0] * n
    m = int(0.12 * RATE)
    raw = noise(rng, m)
    slide = bandpass_sweep(raw, lambda i: 2400 + 2200 * i / m, q=2.2)
    for i, x in enumerate(slide):
        buf[i] += x * 0.5 * math.sin(math.pi * i / m)
    tap = tone(210, 0.2, ((1, 1.0), (2.7, 0.3)), attack=0.001, decay=0.04)
    start = int(0.13 * RATE)
    for i, x in enumerate(tap):
        if start + i < n:
            buf[start + i] += x * 0.8
    return normalise(fade_edges(buf), 0.6)


def not_yet():
    """A soft "uh-uh": two low, round notes, the second lower, like a gentle head shake."""
    n = frames_of(0.42)
    buf = [0.0] * n
    round_tone = ((1, 1.0), (2, 0.18))
    for start, note in ((0.0, 64), (0.19, 60)):
        s = tone(midi_hz(note), 0.2, round_tone, attack=0.02, decay=0.09)
        add_clipped(buf, int(start * RATE), [x * 0.4 for x in s])
    return normalise(fade_edges(buf, 0.01, 0.05), 0.4)


def padlock():
    """A small padlock rattled: two metallic clacks close together."""
    rng = random.Random(11)
    n = frames_of(0.3)
    buf = [0.0] * n
    metal = ((1, 1.0), (2.76, 0.5), (5.4, 0.25))
    for start in (0.0, 0.11):
        s = tone(rng.uniform(1150, 1250), 0.12, metal, attack=0.001, decay=0.025)
        add_clipped(buf, int(start * RATE), [x * 0.5 for x in s])
        tick = [rng.uniform(-1, 1) * 0.3 * math.exp(-i / RATE / 0.003) for i in range(frames_of(0.02))]
        add_clipped(buf, int(start * RATE), tick)
    return normalise(fade_edges(buf, 0.0005, 0.03), 0.5)


def munch():
    """Three happy bites: short crunchy noise bursts with a soft low chomp under each."""
    rng = random.Random(13)
    n = frames_of(0.76)
    buf = [0.0] * n
    for k in range(3):
        start = int((0.04 + k * 0.24) * RATE)
        m = frames_of(0.12)
        crunch = one_pole_lowpass(noise(rng, m), 2400)
        chomp = tone(150 + 20 * k, 0.12, ((1, 1.0),), attack=0.004, decay=0.04)
        out = [crunch[i] * math.exp(-i / RATE / 0.03) * 0.7 + chomp[i] * 0.5 for i in range(m)]
        add_clipped(buf, start, out)
    return normalise(fade_edges(buf), 0.55)


def boing():
    """A springy boing for a tapped prop: a tone that dips and wobbles back up as it fades."""
    n = frames_of(0.5)
    buf = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = 330 * (1 + 0.35 * math.exp(-t / 0.12) * math.sin(TAU * 9 * t)) + 120 * t
        ph += TAU * f / RATE
        buf[i] = (math.sin(ph) + 0.3 * math.sin(2 * ph)) * math.exp(-t / 0.16) * min(1.0, t / 0.004)
    return normalise(fade_edges(buf), 0.6)


def sizzle_loop():
    """Frying: a soft hiss with small random crackles, steady across the seam."""
    rng = random.Random(51)
    n = frames_of(2.0)
    fade = int(0.25 * RATE)
    hiss = bandpass_sweep(noise(rng, n + fade), lambda i: 5200, q=0.8)
    out = [x * 0.35 for x in hiss]
    for _ in range(70):
        start = rng.randrange(0, n + fade - 400)
        size = rng.uniform(0.3, 1.0)
        for i in range(rng.randrange(60, 300)):
            out[start + i] += rng.uniform(-1, 1) * size * math.exp(-i / 40)
    return normalise(seamless(out, n, fade), 0.5)


def oven_ding():
    """The oven is done: one clear bell, ringing out."""
    bell = ((1, 1.0), (2.76, 0.35), (5.4, 0.15), (8.93, 0.06))
    buf = [0.0] * frames_of(1.4)
    add_clipped(buf, 0, tone(midi_hz(88), 1.4, bell, attack=0.002, decay=0.45))
    return normalise(fade_edges(buf, 0.002, 0.2), 0.6)


def freeze_hum_loop():
    """The freezer: a low, gentle hum with a faint airy shimmer."""
    rng = random.Random(61)
    n = frames_of(2.0)
    fade = int(0.25 * RATE)
    air = one_pole_lowpass(noise(rng, n + fade), 900)
    out = []
    for i in range(n + fade):
        t = i / RATE
        # 100 Hz and its harmonics: whole cycles in 2 s, so the hum itself has no seam
        hum = 0.5 * math.sin(TAU * 100 * t) + 0.2 * math.sin(TAU * 200 * t) + 0.08 * math.sin(TAU * 300 * t)
        swell = 0.85 + 0.15 * math.sin(TAU * 0.5 * t)
        out.append(hum * swell * 0.6 + air[i] * 1.2)
    return normalise(seamless(out, n, fade), 0.4)


def pour_powder_loop():
    """Flour or sugar poured: a dry, soft rustle, brighter than a liquid."""
    rng = random.Random(71)
    n = frames_of(2.0)
    fade = int(0.25 * RATE)
    grains = bandpass_sweep(noise(rng, n + fade), lambda i: 3200 + 800 * math.sin(TAU * i / RATE * 1.5), q=0.7)
    out = []
    for i, x in enumerate(grains):
        t = i / RATE
        flutter = 0.7 + 0.3 * math.sin(TAU * 7 * t) * math.sin(TAU * 3 * t)
        out.append(x * flutter)
    return normalise(seamless(out, n, fade), 0.4)


def scrape_loop():
    """A spatula spreading: slow scrapes back and forth, twice a second."""
    rng = random.Random(81)
    n = frames_of(2.0)
    fade = int(0.2 * RATE)
    raw = noise(rng, n + fade)
    scrape = bandpass_sweep(raw, lambda i: 1400 + 900 * abs(math.sin(TAU * i / RATE * 1.0)), q=1.4)
    out = []
    for i, x in enumerate(scrape):
        t = i / RATE
        stroke = abs(math.sin(TAU * 1.0 * t)) ** 0.7
        out.append(x * stroke)
    return normalise(seamless(out, n, fade), 0.45)


def pop():
    """A topping lands: a round little pop."""
    n = frames_of(0.2)
    buf = [0.0] * n
    for i in range(n):
        t = i / RATE
        f = 300 + 900 * math.exp(-t / 0.02)
        buf[i] = math.sin(TAU * f * t) * math.exp(-t / 0.04)
    return normalise(fade_edges(buf, 0.001, 0.03), 0.5)


def cheer():
    """Well done: a quick rising glockenspiel run and a sparkle, like a little cheer."""
    n = frames_of(1.6)
    buf = [0.0] * n
    bell = ((1, 1.0), (2.76, 0.3), (5.4, 0.1))
    for k, note in enumerate((72, 76, 79, 84, 88)):
        s = tone(midi_hz(note), 0.9, bell, attack=0.002, decay=0.25)
        add_clipped(buf, int(k * 0.09 * RATE), [x * 0.4 for x in s])
    for k, note in enumerate((84, 88, 91)):
        s = tone(midi_hz(note), 1.0, bell, attack=0.002, decay=0.35)
        add_clipped(buf, int((0.55 + k * 0.003) * RATE), [x * 0.3 for x in s])
    return normalise(fade_edges(buf, 0.002, 0.3), 0.6)


def friend_happy():
    """The friend is happy: a soft rising "mm-hmm!" hum with a little vibrato."""
    n = frames_of(0.7)
    buf = [0.0] * n
    voice = ((1, 1.0), (2, 0.35), (3, 0.12))
    for start, note, length in ((0.0, 67, 0.28), (0.3, 72, 0.38)):
        s = tone(midi_hz(note), length, voice, attack=0.03, decay=0.3, vibrato=0.012)
        add_clipped(buf, int(start * RATE), [x * 0.45 for x in s])
    return normalise(fade_edges(buf, 0.01, 0.08), 0.5)



def pieces_loop():
    """Chunks tumbling into a bowl: soft, round thuds at uneven moments, some in quick pairs,
    like pieces of chicken or fruit sliding off a board."""
    rng = random.Random(91)
    n = frames_of(2.0)
    buf = [0.0] * n
    t = 0.02
    while t < 2.0:
        start = int(t * RATE)
        size = rng.uniform(0.55, 1.0)
        f0 = rng.uniform(170, 290)
        m = int(0.12 * RATE)
        body = tone(f0, 0.12, ((1, 1.0), (1.9, 0.3)), attack=0.003, decay=0.03)
        squish = one_pole_lowpass(one_pole_lowpass(noise(rng, m), 1100), 1600)
        out = [(body[i] * 0.8 + squish[i] * 3.0 * math.exp(-i / (0.02 * RATE))) * size for i in range(m)]
        add_wrapped(buf, start, out)
        t += rng.choice((0.07, 0.16, 0.22, 0.26))
    return normalise(buf, 0.5)


def bake_loop():
    """The oven at work: a warm, soft fan and a kitchen timer ticking twice a second, tick and tock."""
    rng = random.Random(101)
    n = frames_of(2.0)
    fade = int(0.25 * RATE)
    fan = one_pole_lowpass(one_pole_lowpass(noise(rng, n + fade), 500), 700)
    out = []
    for i in range(n + fade):
        t = i / RATE
        swell = 0.8 + 0.2 * math.sin(TAU * 0.5 * t)
        out.append(fan[i] * swell * 2.5)
    buf = seamless(out, n, fade)
    for k in range(4):
        f = 2500 if k % 2 == 0 else 2100
        tick = tone(f, 0.03, ((1, 1.0), (1.5, 0.3)), attack=0.0008, decay=0.004)
        add_wrapped(buf, k * n // 4, [x * 1.2 for x in tick])
    return normalise(buf, 0.4)


def dip():
    """A piece dipped: a soft, wet "schlup" going down and a small bubble as it comes up."""
    rng = random.Random(111)
    n = frames_of(0.5)
    buf = [0.0] * n
    m = int(0.3 * RATE)
    squelch = one_pole_lowpass(bandpass_sweep(noise(rng, m), lambda i: 1600 * math.exp(-3 * i / m) + 250, q=2.5), 3500)
    for i, x in enumerate(squelch):
        t = i / RATE
        buf[i] += x * min(1.0, t / 0.02) * math.exp(-t / 0.09)
    ph = 0.0
    start = int(0.2 * RATE)
    for i in range(int(0.12 * RATE)):
        t = i / RATE
        ph += TAU * (260 + 500 * t) / RATE
        buf[start + i] += math.sin(ph) * min(1.0, t / 0.004) * math.exp(-t / 0.03) * 0.25
    return normalise(fade_edges(buf, 0.005, 0.05), 0.6)


def brush():
    """A pastry brush glazing: two soft bristle strokes, a light airy rustle each."""
    rng = random.Random(121)
    n = frames_of(0.7)
    buf = [0.0] * n
    for start, length in ((0.0, 0.3), (0.34, 0.32)):
        m = int(length * RATE)
        raw = noise(rng, m)
        # a band of about 1.5 to 5 kHz: the noise low-passed at 5 kHz less its part below 1.5 kHz
        top = one_pole_lowpass(one_pole_lowpass(raw, 5000), 5000)
        low = one_pole_lowpass(one_pole_lowpass(raw, 1500), 1500)
        bristles = [a - b for a, b in zip(top, low)]
        add_clipped(buf, int(start * RATE), [x * math.sin(math.pi * i / m) ** 1.5 for i, x in enumerate(bristles)])
    return normalise(fade_edges(buf, 0.005, 0.03), 0.45)


def shake_loop():
    """Cocoa shaken round a buttered dish: a soft, grainy rattle each time the dish tips (at
    0.1 and 0.3 s of every 0.4 s, as the dish's shake), many tiny grains over a dry hush."""
    rng = random.Random(131)
    n = frames_of(1.6)
    buf = [0.0] * n
    for k in range(8):
        centre = int((0.1 + 0.2 * k) * RATE)
        m = int(0.12 * RATE)
        hush = one_pole_lowpass(one_pole_lowpass(noise(rng, m), 3000), 4000)
        out = [hush[i] * math.sin(math.pi * i / m) ** 2 * 1.5 for i in range(m)]
        for _ in range(28):
            at = int(rng.gauss(m * 0.45, m * 0.15))
            if 0 <= at < m - 40:
                size = rng.uniform(0.05, 0.2)
                for j in range(40):
                    out[at + j] += rng.uniform(-1, 1) * size * math.exp(-j / 6)
        add_wrapped(buf, centre - m // 2, out)
    return normalise(buf, 0.45)


def scoop():
    """A scoop through firm ice cream: a short, dense scrape that rises, then a soft thup as the
    ball comes free."""
    rng = random.Random(141)
    n = frames_of(0.46)
    buf = [0.0] * n
    m = int(0.22 * RATE)
    raw = noise(rng, m)
    top = one_pole_lowpass(one_pole_lowpass(raw, 2600), 2600)
    low = one_pole_lowpass(one_pole_lowpass(raw, 700), 700)
    for i in range(m):
        x = i / m
        buf[i] += (top[i] - low[i]) * math.sin(math.pi * x) ** 1.5 * (0.6 + 0.4 * x)
    thup = tone(150, 0.2, ((1, 1.0), (2.1, 0.2)), attack=0.004, decay=0.04)
    add_clipped(buf, int(0.2 * RATE), [x * 0.9 for x in thup])
    return normalise(fade_edges(buf, 0.005, 0.04), 0.5)


def oven_door():
    """The oven door opening: a soft latch clunk, a short low creak of the hinge, and the door's
    gentle thud as it comes to rest. It starts as the tap's click ends, so the two do not pile up."""
    rng = random.Random(151)
    n = frames_of(0.68)
    buf = [0.0] * n
    clunk = tone(110, 0.25, ((1, 1.0), (2.3, 0.35), (4.1, 0.1)), attack=0.003, decay=0.05)
    add_clipped(buf, int(0.06 * RATE), [x * 0.8 for x in clunk])
    m = int(0.3 * RATE)
    creak = bandpass_sweep(noise(rng, m), lambda i: 520 + 260 * math.sin(math.pi * i / m), q=6.0)
    ph = 0.0
    for i in range(m):
        t = i / RATE
        ph += TAU * (180 + 90 * t) / RATE
        grain = 0.6 + 0.4 * math.sin(TAU * 38 * t)
        buf[int(0.13 * RATE) + i] += (creak[i] * 0.9 + math.sin(ph) * 0.12) * grain * math.sin(math.pi * i / m)
    thud = tone(85, 0.2, ((1, 1.0), (1.9, 0.2)), attack=0.006, decay=0.05)
    add_clipped(buf, int(0.45 * RATE), [x * 0.5 for x in thud])
    return normalise(fade_edges(one_pole_lowpass(buf, 3000), 0.005, 0.06), 0.55)


def plate_down():
    """A plate set down on the table: a soft ceramic tap with a short, warm ring, as the click
    that answers the drop ends."""
    n = frames_of(0.5)
    buf = [0.0] * n
    start = int(0.06 * RATE)
    ring = tone(1350, 0.42, ((1, 1.0), (1.52, 0.5), (2.7, 0.2)), attack=0.004, decay=0.22)
    add_clipped(buf, start, [x * 0.45 for x in ring])
    body = tone(190, 0.3, ((1, 1.0), (2.2, 0.3)), attack=0.006, decay=0.07)
    add_clipped(buf, start, [x * 0.45 for x in body])
    return normalise(fade_edges(buf, 0.002, 0.08), 0.55)


def dollop():
    """A spoonful of dough set on a tray: a soft, thick, low dollop, a short squish as it lands
    (a moment after the spoon tips, once the drop's plop has faded, so the two do not pile up)."""
    rng = random.Random(161)
    n = frames_of(0.5)
    buf = [0.0] * n
    start = int(0.16 * RATE)
    m = int(0.16 * RATE)
    squish = one_pole_lowpass(one_pole_lowpass(noise(rng, m), 900), 900)
    for i in range(m):
        t = i / RATE
        buf[start + i] += squish[i] * 1.6 * min(1.0, t / 0.015) * math.exp(-t / 0.08)
    ph = 0.0
    for i in range(int(0.26 * RATE)):
        t = i / RATE
        ph += TAU * (150 - 90 * t) / RATE
        buf[start + i] += math.sin(ph) * min(1.0, t / 0.012) * math.exp(-t / 0.08)
    return normalise(fade_edges(buf, 0.005, 0.05), 0.5)

CLIPS = {
    "pour_loop": pour_loop,
    "mix_loop": mix_loop,
    "drop": drop,
    "click": click,
    "reveal": reveal,
    "level_finished": level_finished,
    "reward": reward,
    "whoosh": whoosh,
    "chop_loop": chop_loop,
    "machine_loop": machine_loop,
    "knife_cut": knife_cut,
    "not_yet": not_yet,
    "padlock": padlock,
    "munch": munch,
    "boing": boing,
    "sizzle_loop": sizzle_loop,
    "oven_ding": oven_ding,
    "freeze_hum_loop": freeze_hum_loop,
    "pour_powder_loop": pour_powder_loop,
    "scrape_loop": scrape_loop,
    "pop": pop,
    "cheer": cheer,
    "friend_happy": friend_happy,
    "pieces_loop": pieces_loop,
    "bake_loop": bake_loop,
    "dip": dip,
    "brush": brush,
    "shake_loop": shake_loop,
    "scoop": scoop,
    "oven_door": oven_door,
    "plate_down": plate_down,
    "dollop": dollop,
}


def write_wav(path, samples):
    data = bytearray()
    for s in samples:
        data += struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "content", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    manifest = {}
    path = os.path.join(out_dir, "clips.json")
    if os.path.exists(path):
        # the music pieces (tools/music/render.sh) keep their entries
        with open(path) as f:
            manifest = {k: v for k, v in json.load(f).items() if v.get("stream")}
    for name, make in CLIPS.items():
        samples = make()
        file = name + ".wav"
        write_wav(os.path.join(out_dir, file), samples)
        manifest[name] = {"file": file, "length": round(len(samples) / RATE, 6)}
        print(f"{file}: {len(samples)} frames, {len(samples) / RATE:g} s")
    with open(path, "w") as f:
        json.dump(dict(sorted(manifest.items())), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
