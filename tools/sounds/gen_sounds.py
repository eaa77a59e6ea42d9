#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Resources/sounds/ (16-bit PCM mono WAV, 22,050 Hz).

  sfx_00 .. sfx_14     the main sound table, by index (sfx_12 is a short silence: never played)
  select_0 .. select_8    a letter joins the swipe; index = segments in the swipe (a rising ladder)
  deselect_0 .. deselect_8  a letter leaves the swipe; same index
  combo_0 .. combo_3   combo slogans: good, great, amazing, unbelievable
  music                the background music, a seamless loop

Only the standard library is used; noise comes from a seeded generator, so the same script gives
the same bytes.

usage: gen_sounds.py [--out DIR]
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Resources", "sounds"))

TWO_PI = 2 * math.pi


def note(name):
    """Frequency of a note such as "C5" or "F#4" (A4 = 440 Hz)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


class Buffer:
    def __init__(self, seconds, loop=False):
        self.data = [0.0] * int(round(seconds * RATE))
        self.loop = loop

    def add(self, start, samples, gain=1.0):
        i0 = int(round(start * RATE))
        n = len(self.data)
        for k, v in enumerate(samples):
            i = i0 + k
            if self.loop:
                i %= n
            elif i >= n:
                break
            self.data[i] += v * gain


def tone(freq, seconds, partials=((1, 1.0),), attack=0.004, decay=6.0, bend=0.0, vibrato=0.0):
    """A sum of sine partials under an exponential decay. partials: (frequency ratio, level).
    bend: pitch change in semitones over the note; higher partials fade faster."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for ratio, level in partials:
        phase = 0.0
        fade = decay * (1 + 0.6 * (ratio - 1))
        for i in range(n):
            t = i / RATE
            f = freq * ratio * 2 ** (bend * t / seconds / 12) * (1 + vibrato * math.sin(TWO_PI * 5.5 * t))
            phase += TWO_PI * f / RATE
            env = min(1.0, t / attack) * math.exp(-fade * t)
            out[i] += level * env * math.sin(phase)
    return out


def bell(freq, seconds, decay=5.0):
    return tone(freq, seconds, ((1, 1.0), (2.0, 0.35), (3.0, 0.12), (4.2, 0.05)), attack=0.003, decay=decay)


def soft(freq, seconds, decay=4.0, attack=0.01):
    """A rounded tone: fundamental with a little octave, like a soft mallet."""
    return tone(freq, seconds, ((1, 1.0), (2, 0.18)), attack=attack, decay=decay)


def pluck(freq, seconds, rng, brightness=0.5):
    """Plucked string (Karplus-Strong), mellowed by averaging."""
    period = max(2, int(round(RATE / freq)))
    ring = [rng.uniform(-1, 1) for _ in range(period)]
    # Pre-soften the burst so the attack is not harsh.
    for _ in range(4):
        ring = [(ring[i] + ring[i - 1]) * 0.5 for i in range(period)]
    n = int(seconds * RATE)
    out = [0.0] * n
    idx = 0
    damp = 0.996 - 0.004 * (1 - brightness)
    for i in range(n):
        a = ring[idx]
        b = ring[(idx + 1) % period]
        ring[idx] = damp * 0.5 * (a + b)
        out[i] = a * min(1.0, i / (0.003 * RATE))  # a short ramp takes the edge off the pick
        idx = (idx + 1) % period
    return out


def noise(seconds, rng, cutoff_start=800.0, cutoff_end=3000.0, attack=0.05, decay=4.0):
    """Low-passed noise whose cutoff sweeps: a soft whoosh."""
    n = int(seconds * RATE)
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        t = i / RATE
        cutoff = cutoff_start + (cutoff_end - cutoff_start) * (t / seconds)
        a = 1 - math.exp(-TWO_PI * cutoff / RATE)
        y += a * (rng.uniform(-1, 1) - y)
        env = min(1.0, t / attack) * math.exp(-decay * t)
        out[i] = y * env
    return out


def fade_edges(data, fade_in=0.002, fade_out=0.01):
    n = len(data)
    a = max(1, int(fade_in * RATE))
    b = max(1, int(fade_out * RATE))
    for i in range(min(a, n)):
        data[i] *= i / a
    for i in range(min(b, n)):
        data[n - 1 - i] *= i / b
    return data


def normalise(data, peak):
    top = max((abs(v) for v in data), default=0.0)
    if top > 0:
        k = peak / top
        data[:] = [v * k for v in data]
    return data


def write_wav(path, data):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = bytearray()
        for v in data:
            s = int(round(max(-1.0, min(1.0, v)) * 32767))
            frames += struct.pack("<h", s)
        w.writeframes(bytes(frames))


def clip(seconds, parts, peak=0.7):
    """parts: (start seconds, samples, gain)."""
    buf = Buffer(seconds)
    for start, samples, gain in parts:
        buf.add(start, samples, gain)
    return normalise(fade_edges(buf.data), peak)


def main_table(rng):
    t = {}
    t[0] = clip(0.07, [(0, tone(1320, 0.07, ((1, 1.0), (2, 0.2)), attack=0.001, decay=60), 1.0)], 0.5)
    t[1] = clip(0.22, [(0, tone(520, 0.22, ((1, 1.0), (2, 0.25)), attack=0.01, decay=14, bend=5), 1.0),
                       (0, noise(0.2, rng, 1500, 500, 0.03, 14), 0.25)], 0.45)
    t[2] = clip(0.36, [(0, soft(note("E4"), 0.18, 12), 1.0), (0.13, soft(note("C4"), 0.23, 10), 1.0)], 0.55)
    t[3] = clip(0.7, [(0.0, bell(note("C5"), 0.5), 0.8), (0.09, bell(note("E5"), 0.5), 0.8),
                      (0.18, bell(note("G5"), 0.52), 0.8)], 0.6)
    t[4] = clip(0.12, [(0, tone(note("A5"), 0.12, ((1, 1.0), (2.7, 0.2)), attack=0.001, decay=38), 1.0)], 0.5)
    t[5] = clip(0.34, [(0, noise(0.3, rng, 600, 3500, 0.08, 8), 0.8)] +
                [(0.04 * i, tone(900 + 180 * i, 0.05, attack=0.001, decay=70), 0.35) for i in range(5)], 0.5)
    t[6] = clip(0.34, [(0, tone(note("A3"), 0.16, ((1, 1.0), (3, 0.12)), attack=0.004, decay=14), 1.0),
                       (0.14, tone(note("F3"), 0.2, ((1, 1.0), (3, 0.12)), attack=0.004, decay=12), 1.0)], 0.55)
    t[7] = clip(0.8, [(0.07 * i, bell(note(n), 0.55, 6), 0.7)
                      for i, n in enumerate(["C6", "E6", "G6", "C7"])], 0.55)
    t[8] = clip(0.55, [(0, bell(note("G5"), 0.4, 6), 0.8), (0.1, bell(note("C6"), 0.45, 5), 0.9)], 0.6)
    t[9] = clip(1.1, [(0.08 * i, pluck(note(n), 0.9, rng), 0.6)
                      for i, n in enumerate(["C4", "E4", "G4", "C5", "E5", "G5"])], 0.6)
    fan = [(0.0, "C5"), (0.12, "E5"), (0.24, "G5"), (0.4, "C6")]
    t[10] = clip(1.4, [(s, bell(note(n), 0.9, 3.5), 0.7) for s, n in fan] +
                 [(0.4, soft(note(n), 0.95, 2.5, 0.03), 0.35) for n in ("C4", "G4", "E5")], 0.65)
    t[11] = clip(0.5, [(0, tone(500, 0.35, ((1, 1.0), (2, 0.2)), attack=0.02, decay=6, bend=12), 0.8)] +
                 [(0.18 + 0.05 * i, bell(note(n), 0.25, 10), 0.35) for i, n in enumerate(["E6", "G6", "B6"])], 0.55)
    t[12] = [0.0] * int(0.05 * RATE)
    t[13] = clip(0.03, [(0, tone(2200, 0.03, attack=0.001, decay=120), 1.0)], 0.25)
    t[14] = clip(0.75, [(0, noise(0.7, rng, 400, 4000, 0.12, 3.5), 1.0),
                        (0, tone(300, 0.6, ((1, 1.0), (2, 0.3)), attack=0.05, decay=4, bend=19), 0.35)], 0.6)
    return t


LADDER = ["C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6"]


def ladders():
    select, deselect = [], []
    for name in LADDER:
        f = note(name)
        select.append(clip(0.22, [(0, tone(f, 0.22, ((1, 1.0), (2, 0.3), (3, 0.08)), attack=0.002, decay=16), 1.0)], 0.5))
        deselect.append(clip(0.16, [(0, tone(f, 0.16, ((1, 1.0), (2, 0.12)), attack=0.002, decay=22, bend=-3), 1.0)], 0.38))
    return select, deselect


def combos(rng):
    runs = [
        ["E5", "G5"],
        ["C5", "E5", "G5"],
        ["C5", "E5", "G5", "C6"],
        ["C5", "E5", "G5", "C6", "E6"],
    ]
    out = []
    for level, notes in enumerate(runs):
        step = 0.085
        length = step * len(notes) + 0.7 + 0.15 * level
        parts = [(step * i, bell(note(n), 0.6 + 0.1 * level, 5 - 0.6 * level), 0.7) for i, n in enumerate(notes)]
        if level >= 2:
            top = note(notes[-1])
            parts += [(step * len(notes) + 0.04 * k, tone(top * 2 * (1 + 0.06 * k), 0.2, attack=0.002, decay=18), 0.18)
                      for k in range(3 + level)]
        if level == 3:
            parts += [(step * (len(notes) - 1), soft(note(n), 0.8, 2.5, 0.02), 0.3) for n in ("C4", "G4", "E5")]
        out.append(clip(length, parts, 0.6 + 0.03 * level))
    return out


def music(rng):
    """Eight bars at 80 beats a minute (24 s): soft pads, a quiet bass and a plucked arpeggio.
    Everything is mixed into a ring so the tails of the last bar sound at the start: a clean loop."""
    beat = 60 / 80
    bars = 8
    buf = Buffer(bars * 4 * beat, loop=True)
    chords = [
        ("C3", ["C4", "E4", "G4"]),
        ("A2", ["A3", "C4", "E4"]),
        ("F2", ["F3", "A3", "C4"]),
        ("G2", ["G3", "B3", "D4"]),
        ("C3", ["C4", "E4", "G4"]),
        ("E2", ["E3", "G3", "B3"]),
        ("F2", ["F3", "A3", "C4"]),
        ("G2", ["G3", "B3", "D4"]),
    ]
    pad_len = 4 * beat + 0.6
    for bar, (bass, pad) in enumerate(chords):
        start = bar * 4 * beat
        for n in pad:
            f = note(n)
            pad_tone = tone(f, pad_len, ((1, 1.0), (2, 0.12), (1.003, 0.6)), attack=0.6, decay=0.35, vibrato=0.002)
            buf.add(start, fade_edges(pad_tone, 0.0, 0.5), 0.10)
        buf.add(start, soft(note(bass), 2 * beat, 1.2, 0.02), 0.22)
        buf.add(start + 2 * beat, soft(note(bass), 2 * beat, 1.4, 0.02), 0.16)
        # Arpeggio: chord notes an octave up, on eighth notes, with a gentle pattern.
        arp = [pad[0], pad[1], pad[2], pad[1]]
        for k in range(8):
            n = arp[k % 4]
            f = note(n) * 2
            if k in (3, 7) and bar % 2 == 1:
                f *= 2 ** (2 / 12) if n != pad[2] else 1
            buf.add(start + k * beat / 2, pluck(f, 1.2, rng, 0.3), 0.10 if k % 2 == 0 else 0.07)
    # A slow melody over the second half, sparse so it stays in the background.
    melody = [(16, "E5", 2), (18, "G5", 2), (20, "A5", 3), (24, "G5", 1), (25, "E5", 1), (26, "D5", 2),
              (28, "C5", 3)]
    for beat_no, n, length in melody:
        buf.add(beat_no * beat, soft(note(n), length * beat + 0.5, 1.6, 0.05), 0.09)
    return normalise(buf.data, 0.5)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=OUT)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(20240601)
    files = {}
    for i, data in sorted(main_table(rng).items()):
        files[f"sfx_{i:02d}"] = data
    select, deselect = ladders()
    for i, data in enumerate(select):
        files[f"select_{i}"] = data
    for i, data in enumerate(deselect):
        files[f"deselect_{i}"] = data
    for i, data in enumerate(combos(rng)):
        files[f"combo_{i}"] = data
    files["music"] = music(rng)
    total = 0
    for name, data in files.items():
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, data)
        total += os.path.getsize(path)
    print(f"gen_sounds: {len(files)} files, {total / 1e6:.2f} MB in {os.path.normpath(args.out)}", file=sys.stderr)


if __name__ == "__main__":
    main()
