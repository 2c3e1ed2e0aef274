#!/usr/bin/python3
"""Writes the game's four music pieces as General MIDI files.

Each piece is data: a tempo, a key, instruments, and sections of chords with a melody rhythm
and a groove. The melody of a section is drawn from its chords by a seeded walk (chord tones on
the strong beats, steps between, each phrase ending on the chord's root), so the same data
always gives the same notes; sections come back varied (another voice, an octave up, the
groove thinned), so a piece has a shape over its minute and a half and loops into its own
beginning. tools/music/render.sh turns the MIDI files into the OGG files the game plays.

Usage: /usr/bin/python3 tools/music/compose.py OUTPUT_FOLDER   (needs python3-mido)
"""

import os
import random
import sys

import mido

TICKS = 480  # per beat

# General MIDI programs (0-based) and drum notes: soft, acoustic, child-friendly voices.
MARIMBA, GLOCKENSPIEL, XYLOPHONE, CELESTA, VIBRAPHONE = 12, 9, 13, 8, 11
NYLON_GUITAR, PIZZICATO, HARP, ACOUSTIC_BASS, FLUTE, CLARINET = 24, 45, 46, 32, 73, 71
KICK, SIDE_STICK, CLAP, CLOSED_HAT, SHAKER, WOODBLOCK, TAMBOURINE, TRIANGLE = 36, 37, 39, 42, 70, 76, 54, 81

MAJOR = [0, 2, 4, 5, 7, 9, 11]
# Chords as scale degrees (1-based) of the major key: triads built on them.
CHORD_NAMES = {"I": 1, "ii": 2, "iii": 3, "IV": 4, "V": 5, "vi": 6}


def chord_pitches(key, degree):
    """Pitch classes (as offsets from the key's tonic) of the triad on `degree`."""
    return [MAJOR[(degree - 1 + step) % 7] + 12 * ((degree - 1 + step) // 7) for step in (0, 2, 4)]


def scale_notes(key, low, high):
    return [n for n in range(low, high + 1) if (n - key) % 12 in MAJOR]


class Piece:
    def __init__(self, name, tempo, key, seed, melody_range):
        self.name, self.tempo, self.key = name, tempo, key
        self.rng = random.Random(seed)
        self.melody_range = melody_range
        self.events = []  # (tick, channel, kind, a, b)
        self.bar = 0
        self.programs = {}

    def program(self, channel, program):
        self.programs[channel] = program

    def note(self, start, length, channel, pitch, velocity):
        velocity = max(1, min(127, int(velocity + self.rng.uniform(-4, 4))))
        self.events.append((start, channel, "on", pitch, velocity))
        self.events.append((start + max(1, length - 8), channel, "off", pitch, 0))

    # A phrase of melody over `chords` (one a bar) on the rhythm `rhythm` (beats a note, a
    # bar's worth repeated), landing on the last chord's root.
    def melody(self, chords, rhythm, channel, velocity, octave=0, rest_chance=0.0):
        notes = scale_notes(self.key, *self.melody_range)
        low, high = self.melody_range
        pitch = self.rng.choice([n for n in notes if (n - self.key) % 12 in chord_pitches(self.key, chords[0])])
        line = []
        for bar_index, degree in enumerate(chords):
            tones = [p % 12 for p in chord_pitches(self.key, degree)]
            beat = 0.0
            last_bar = bar_index == len(chords) - 1
            for i, length in enumerate(rhythm):
                strong = beat in (0.0, 2.0)
                if last_bar and beat + length >= 4.0:
                    # the phrase ends on the root, held to the bar's end
                    root = [n for n in notes if (n - self.key) % 12 == tones[0]]
                    pitch = min(root, key=lambda n: abs(n - pitch))
                    line.append((self.bar + bar_index, beat, 4.0 - beat, pitch))
                    break
                candidates = [n for n in notes if abs(n - pitch) <= (4 if strong else 2) and n != pitch or
                              (n == pitch and not strong)]
                if strong:
                    chordal = [n for n in candidates if (n - self.key) % 12 in tones]
                    candidates = chordal or candidates
                # lean back towards the middle of the range
                middle = (low + high) / 2
                weights = [1.0 / (1 + abs(n - middle) / 6) for n in candidates]
                pitch = self.rng.choices(candidates, weights)[0]
                if not (self.rng.random() < rest_chance and not strong):
                    line.append((self.bar + bar_index, beat, length, pitch))
                beat += length
        return line

    def play_line(self, line, channel, velocity, octave=0):
        for bar, beat, length, pitch in line:
            start = int((bar * 4 + beat) * TICKS)
            accent = 10 if beat in (0.0, 2.0) else 0
            self.note(start, int(length * TICKS), channel, pitch + 12 * octave, velocity + accent)

    def bass(self, chords, channel, velocity, pattern):
        for i, degree in enumerate(chords):
            root = self.key - 24 + chord_pitches(self.key, degree)[0]
            fifth = self.key - 24 + chord_pitches(self.key, degree)[2]
            for beat, length, which in pattern:
                pitch = {"r": root, "f": fifth, "o": root + 12}[which]
                self.note(int(((self.bar + i) * 4 + beat) * TICKS), int(length * TICKS), channel, pitch, velocity)

    def strum(self, chords, channel, velocity, beats, spread=0.04):
        """Chords picked like a small guitar: the triad rolled upwards on each given beat."""
        for i, degree in enumerate(chords):
            tones = [self.key - 12 + p for p in chord_pitches(self.key, degree)] + [self.key + chord_pitches(self.key, degree)[0]]
            for beat, length in beats:
                for k, pitch in enumerate(tones):
                    start = int(((self.bar + i) * 4 + beat + k * spread) * TICKS)
                    self.note(start, int(length * TICKS), channel, pitch, velocity - 6 * k)

    def arpeggio(self, chords, channel, velocity, step=0.5, octave=0):
        for i, degree in enumerate(chords):
            tones = [self.key + 12 * octave + p for p in chord_pitches(self.key, degree)]
            order = tones + [tones[0] + 12] + tones[::-1][1:]
            beat = 0.0
            k = 0
            while beat < 4.0:
                self.note(int(((self.bar + i) * 4 + beat) * TICKS), int(step * 2 * TICKS), channel,
                          order[k % len(order)], velocity)
                beat += step
                k += 1

    def drums(self, bars, groove, velocity):
        for i in range(bars):
            for beat, drum, level in groove:
                self.note(int(((self.bar + i) * 4 + beat) * TICKS), TICKS // 4, 9, drum, velocity * level)

    def advance(self, bars):
        self.bar += bars

    def write(self, path):
        mid = mido.MidiFile(ticks_per_beat=TICKS)
        track = mido.MidiTrack()
        mid.tracks.append(track)
        track.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(self.tempo), time=0))
        track.append(mido.MetaMessage("time_signature", numerator=4, denominator=4, time=0))
        for channel, program in sorted(self.programs.items()):
            track.append(mido.Message("program_change", channel=channel, program=program, time=0))
            track.append(mido.Message("control_change", channel=channel, control=91, value=40, time=0))  # reverb
        # mellow pans: melody centre, chords a little left, bass centre, counter a little right
        for channel, pan in {0: 64, 1: 80, 2: 46, 3: 64}.items():
            track.append(mido.Message("control_change", channel=channel, control=10, value=pan, time=0))
        now = 0
        # note-offs first at the same tick, so a repeated note is not cut by its own end
        for tick, channel, kind, a, b in sorted(self.events, key=lambda e: (e[0], e[2] == "on")):
            msg = "note_on" if kind == "on" else "note_off"
            track.append(mido.Message(msg, channel=channel, note=a, velocity=b, time=tick - now))
            now = tick
        end = self.bar * 4 * TICKS
        track.append(mido.MetaMessage("end_of_track", time=max(0, end - now)))
        mid.save(path)
        return self.bar * 4 * 60.0 / self.tempo


# The grooves: (beat, drum, level).
BRUSH = [(0, KICK, 0.8), (1, SIDE_STICK, 0.6), (2, KICK, 0.6), (3, SIDE_STICK, 0.6)] + \
        [(b / 2, CLOSED_HAT, 0.35) for b in range(8)]
SHAKE = [(b / 2, SHAKER, 0.5 if b % 2 else 0.3) for b in range(8)]
BUSY = BRUSH + [(1.5, WOODBLOCK, 0.4), (3.5, WOODBLOCK, 0.4)]
PARADE = [(0, KICK, 0.9), (1, CLAP, 0.55), (2, KICK, 0.7), (2.5, KICK, 0.5), (3, CLAP, 0.55)] + \
         [(b / 2, TAMBOURINE, 0.3) for b in range(8)]
SPARKLE = [(0, TRIANGLE, 0.4), (2, TRIANGLE, 0.25)] + [(b / 2, SHAKER, 0.25) for b in range(8)]

WALK = [(0, 1.5, "r"), (1.5, 0.5, "f"), (2, 1.5, "r"), (3.5, 0.5, "o")]
BOUNCE = [(0, 0.5, "r"), (1, 0.5, "f"), (2, 0.5, "o"), (3, 0.5, "f")]
HALF = [(0, 2, "r"), (2, 2, "f")]


def section(piece, chords, rhythm, melody_voice, groove, bass_pattern, velocity=84, octave=0,
            counter=None, strum=True, arpeggio=None, line=None, rest_chance=0.0):
    """One section: the melody (new, or `line` again) over chords, bass, chords and drums."""
    if line is None:
        line = piece.melody(chords, rhythm, 0, velocity, rest_chance=rest_chance)
    else:
        line = [(bar - line[0][0] + piece.bar, beat, length, pitch) for bar, beat, length, pitch in line]
    piece.play_line(line, melody_voice, velocity, octave)
    if counter is not None:
        # the second voice answers a third below on the long notes only
        for bar, beat, length, pitch in line:
            if length >= 1:
                piece.note(int((bar * 4 + beat + 0.5) * TICKS), int((length - 0.5) * TICKS), counter, pitch - 3
                           if (pitch - 3 - piece.key) % 12 in MAJOR else pitch - 4, velocity - 22)
    piece.bass(chords, 3, 70, bass_pattern)
    if strum:
        piece.strum(chords, 2, 52, [(0, 1.5), (1.5, 1), (2.5, 1.5)])
    if arpeggio is not None:
        piece.arpeggio(chords, arpeggio, 48, step=0.5)
    if groove:
        piece.drums(len(chords), groove, 64)
    piece.advance(len(chords))
    return line


def home():
    p = Piece("music_home", tempo=100, key=65, seed=11, melody_range=(65, 84))  # F major
    p.program(0, MARIMBA)
    p.program(1, VIBRAPHONE)
    p.program(2, NYLON_GUITAR)
    p.program(3, PIZZICATO)
    p.program(4, FLUTE)
    a_chords = [1, 5, 6, 4, 1, 5, 4, 5]
    b_chords = [4, 1, 4, 5, 6, 4, 2, 5]
    r1 = [1, 0.5, 0.5, 1, 1]
    r2 = [0.5, 0.5, 0.5, 0.5, 2]
    a = section(p, a_chords, r1, 0, BRUSH, WALK, counter=1)
    b = section(p, b_chords, r2, 4, SHAKE, HALF, velocity=74)
    section(p, a_chords, r1, 0, BRUSH, WALK, counter=1, line=a, octave=1)
    section(p, [6, 4, 1, 5, 6, 4, 2, 5], [2, 1, 1], 1, None, HALF, velocity=70, strum=False, arpeggio=2)
    section(p, b_chords, r2, 4, SHAKE, WALK, line=b, velocity=76)
    # a short close instead of A again, so the loop does not bring the opening tune twice running
    section(p, [4, 5, 1, 1], [1, 1, 2], 1, SHAKE, HALF, velocity=70)
    return p


def cooking():
    p = Piece("music_cooking", tempo=112, key=60, seed=23, melody_range=(67, 86))  # C major
    p.program(0, PIZZICATO)
    p.program(1, MARIMBA)
    p.program(2, NYLON_GUITAR)
    p.program(3, ACOUSTIC_BASS)
    p.program(4, XYLOPHONE)
    a_chords = [1, 4, 5, 1, 6, 4, 5, 1]
    b_chords = [4, 5, 3, 6, 2, 5, 1, 5]
    r1 = [0.5, 0.5, 1, 0.5, 0.5, 1]
    r2 = [1.5, 0.5, 1, 1]
    a = section(p, a_chords, r1, 0, BUSY, BOUNCE, counter=1)
    b = section(p, b_chords, r2, 4, SHAKE, WALK, velocity=78)
    section(p, a_chords, r1, 1, BUSY, BOUNCE, line=a, octave=0)
    section(p, [6, 5, 4, 5, 6, 5, 4, 5], [1, 1, 2], 4, SPARKLE, HALF, velocity=72, strum=False, arpeggio=1)
    section(p, b_chords, r2, 4, BUSY, WALK, line=b, velocity=80)
    section(p, a_chords, r1, 0, BUSY, BOUNCE, counter=1, line=a)
    section(p, [4, 5, 1, 1], [0.5, 0.5, 1, 2], 1, SHAKE, HALF, velocity=72)
    return p


def decorating():
    p = Piece("music_decorating", tempo=92, key=67, seed=37, melody_range=(74, 91))  # G major
    p.program(0, GLOCKENSPIEL)
    p.program(1, CELESTA)
    p.program(2, HARP)
    p.program(3, PIZZICATO)
    p.program(4, CLARINET)
    a_chords = [1, 6, 4, 5, 1, 6, 2, 5]
    b_chords = [4, 5, 3, 6, 4, 1, 2, 5]
    r1 = [1.5, 0.5, 1, 1]
    r2 = [1, 0.5, 0.5, 2]
    a = section(p, a_chords, r1, 0, SPARKLE, HALF, velocity=78, strum=False, arpeggio=2)
    b = section(p, b_chords, r2, 1, SHAKE, HALF, velocity=74, strum=False, arpeggio=2)
    section(p, a_chords, r1, 0, SPARKLE, WALK, counter=1, line=a, strum=False, arpeggio=2)
    p.melody_range = (60, 76)
    # the clarinet's held notes carry more than the glockenspiel: played softer, the piece stays even
    section(p, [6, 3, 4, 1, 2, 6, 4, 5], [2, 2], 4, None, HALF, velocity=50, strum=False, arpeggio=2)
    p.melody_range = (74, 91)
    section(p, b_chords, r2, 1, SHAKE, WALK, line=b, strum=False, arpeggio=2)
    return p


def celebration():
    p = Piece("music_celebration", tempo=120, key=62, seed=41, melody_range=(69, 88))  # D major
    p.program(0, XYLOPHONE)
    p.program(1, GLOCKENSPIEL)
    p.program(2, NYLON_GUITAR)
    p.program(3, PIZZICATO)
    p.program(4, MARIMBA)
    a_chords = [1, 4, 1, 5, 1, 4, 5, 1]
    b_chords = [4, 1, 6, 5, 4, 1, 2, 5]
    r1 = [0.5, 0.5, 0.5, 0.5, 1, 1]
    r2 = [1, 1, 0.5, 0.5, 1]
    a = section(p, a_chords, r1, 0, PARADE, BOUNCE, counter=1)
    b = section(p, b_chords, r2, 4, PARADE, WALK, velocity=80)
    section(p, a_chords, r1, 1, SHAKE, BOUNCE, line=a, velocity=78)
    section(p, [6, 4, 1, 5, 6, 4, 2, 5], [1, 1, 1, 1], 4, SPARKLE, HALF, velocity=72, strum=False, arpeggio=1)
    section(p, b_chords, r2, 4, PARADE, WALK, line=b)
    section(p, [4, 5, 4, 5], [0.5, 0.5, 1, 2], 0, SHAKE, HALF, velocity=76)
    return p


PIECES = [home, cooking, decorating, celebration]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    for make in PIECES:
        piece = make()
        seconds = piece.write(os.path.join(out, piece.name + ".mid"))
        print(f"{piece.name}: {piece.bar} bars at {piece.tempo} bpm = {seconds:.2f} s")


if __name__ == "__main__":
    main()
