#!/usr/bin/env python3
"""Makes the sounds the program ships, deterministically (same bytes on every run):

  resources/El_Sticks_noaccent.raw  the metronome click: a short woodblock-like knock,
      interleaved signed 16-bit little-endian stereo. The metronome reads L bytes of this
      file as L / 8 frames from its first half, so the click is followed by as many bytes
      of silence as it takes itself.
  resources/guitar_di.wav  about 8 s of a dry guitar straight from its pickup (mono,
      44.1 kHz, 24-bit): strummed chords and single notes from plucked-string models
      heard through a pickup (a comb at the pickup's place on the string and the
      resonance of its coil with the cable).

Run from anywhere: python3 tools/sounds/make_sounds.py
"""

import math
import os
import random
import struct
import wave

RATE = 44100
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESOURCES = os.path.join(ROOT, "resources")


def click():
    """A woodblock: two damped body modes, a tap of filtered noise, 40 ms in all."""
    rng = random.Random(7)
    frames = int(0.040 * RATE)
    out = []
    lp = 0.0
    for n in range(frames):
        t = n / RATE
        body = 0.62 * math.exp(-t / 0.006) * math.sin(2 * math.pi * 1180.0 * t)
        body += 0.30 * math.exp(-t / 0.004) * math.sin(2 * math.pi * 2740.0 * t + 0.6)
        noise = rng.uniform(-1.0, 1.0) * math.exp(-t / 0.0008)
        lp += 0.35 * (noise - lp)
        attack = min(1.0, n / 12.0)
        out.append(attack * (body + 0.25 * lp))
    peak = max(abs(v) for v in out)
    return [0.8 * v / peak for v in out]


def write_click(path):
    samples = click()
    data = bytearray()
    for v in samples:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        data += struct.pack("<hh", s, s)
    data += bytes(len(data))  # the half the metronome does not read
    with open(path, "wb") as f:
        f.write(data)
    return len(samples)


class PickedString:
    """Karplus-Strong string with a fractional-delay tuning, a loss filter and a pick
    position comb in the excitation."""

    def __init__(self, hz, rng, brightness=0.5, decay=0.996):
        period = RATE / hz
        self.n = int(period)
        self.frac = period - self.n
        self.buf = [0.0] * (self.n + 2)
        self.pos = 0
        self.decay = decay
        self.brightness = brightness
        self.last = 0.0
        self.ap_state = 0.0
        # The pluck: noise, low-passed by how soft the pick is, with a notch set by where
        # along the string it is plucked (an eighth of the way from the bridge).
        raw = [rng.uniform(-1.0, 1.0) for _ in range(self.n)]
        smooth = []
        s = 0.0
        for v in raw:
            s += (0.25 + 0.6 * brightness) * (v - s)
            smooth.append(s)
        pick = max(1, self.n // 8)
        for i in range(self.n):
            self.buf[i] = smooth[i] - 0.7 * smooth[i - pick]
        mean = sum(self.buf[: self.n]) / self.n
        for i in range(self.n):
            self.buf[i] -= mean

    def tick(self):
        n = self.n
        a = self.buf[self.pos]
        b = self.buf[(self.pos + 1) % n]
        # Two-point loss filter, then a first-order all-pass for the fractional delay.
        y = self.decay * (0.5 + 0.5 * self.brightness) * a + self.decay * (0.5 - 0.5 * self.brightness) * b
        c = (1.0 - self.frac) / (1.0 + self.frac)
        out = c * (y - self.ap_state) + self.last
        self.ap_state = out
        self.last = y
        self.buf[self.pos] = out
        self.pos = (self.pos + 1) % n
        return a


def note_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def render_di(seconds=8.0):
    rng = random.Random(2026)
    total = int(seconds * RATE)
    mix = [0.0] * total
    # (start s, length s, midi notes, strum spread s, level)
    E = [40, 47, 52, 56, 59, 64]
    A = [45, 52, 57, 61, 64]
    D = [50, 57, 62, 66]
    G = [43, 47, 50, 55, 59, 67]
    events = [
        (0.05, 1.9, E, 0.012, 0.9),
        (1.00, 0.9, E, 0.008, 0.6),
        (2.00, 1.9, A, 0.012, 0.9),
        (3.90, 0.45, [64], 0, 1.0),
        (4.30, 0.45, [67], 0, 1.0),
        (4.70, 0.45, [69], 0, 1.0),
        (5.10, 0.9, [71], 0, 1.1),
        (5.95, 0.55, D, 0.010, 0.8),
        (6.45, 1.5, G, 0.014, 0.9),
    ]
    for start, length, notes, spread, level in events:
        for k, midi in enumerate(notes):
            s = PickedString(note_hz(midi), rng, brightness=0.55 + 0.05 * rng.random(), decay=0.9975 if midi < 55 else 0.996)
            begin = int((start + k * spread) * RATE)
            frames = int(length * RATE)
            release = int(0.03 * RATE)
            amp = level * (0.28 if len(notes) > 1 else 0.42)
            for i in range(frames):
                j = begin + i
                if j >= total:
                    break
                env = 1.0 if i < frames - release else (frames - i) / release
                mix[j] += amp * env * s.tick()
    return pickup(mix)


def pickup(signal):
    """A single-coil pickup into a cable: a resonant low-pass near 3.5 kHz (the coil's
    inductance with the cable's capacitance) and a gentle high-pass below 70 Hz."""
    f0, q = 3500.0, 1.8
    w = 2 * math.pi * f0 / RATE
    alpha = math.sin(w) / (2 * q)
    cw = math.cos(w)
    b0 = (1 - cw) / 2 / (1 + alpha)
    b1 = (1 - cw) / (1 + alpha)
    b2 = b0
    a1 = -2 * cw / (1 + alpha)
    a2 = (1 - alpha) / (1 + alpha)
    x1 = x2 = y1 = y2 = 0.0
    hp_c = math.exp(-2 * math.pi * 70.0 / RATE)
    hp_x = hp_y = 0.0
    out = []
    for x in signal:
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        hp_y = hp_c * (hp_y + y - hp_x)
        hp_x = y
        out.append(hp_y)
    peak = max(abs(v) for v in out)
    return [0.5 * v / peak for v in out]  # about -6 dBFS at the loudest strum


def write_wav24(path, samples):
    data = bytearray()
    for v in samples:
        s = int(round(max(-1.0, min(1.0, v)) * 8388607))
        data += struct.pack("<i", s)[:3]
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(3)
        w.setframerate(RATE)
        w.writeframes(bytes(data))


def main():
    os.makedirs(RESOURCES, exist_ok=True)
    frames = write_click(os.path.join(RESOURCES, "El_Sticks_noaccent.raw"))
    di = render_di()
    write_wav24(os.path.join(RESOURCES, "guitar_di.wav"), di)
    print(f"click: {frames} frames; guitar DI: {len(di) / RATE:.2f} s")


if __name__ == "__main__":
    main()
