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
  resources/demo1.wav ... demo8.wav  the tools' demo songs: eight short phrases of the
      same dry guitar (stereo, 44.1 kHz, 16-bit, 2.5 s each, under 4 MB together), which the
      demo player feeds through the rig in place of the instrument.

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


E = [40, 47, 52, 56, 59, 64]
A = [45, 52, 57, 61, 64]
D = [50, 57, 62, 66]
G = [43, 47, 50, 55, 59, 67]
C = [48, 52, 55, 60, 64]
Am = [45, 52, 57, 60, 64]
Em = [40, 47, 52, 55, 59, 64]
POWER_E, POWER_A, POWER_G, POWER_D = [40, 47, 52], [45, 52, 57], [43, 50, 55], [38, 45, 50]


def render(events, seconds, seed):
    """Plucked strings for each (start s, length s, midi notes, strum spread s, level),
    mixed and heard through the pickup."""
    rng = random.Random(seed)
    total = int(seconds * RATE)
    mix = [0.0] * total
    for start, length, chord, spread, level in events:
        for k, midi in enumerate(chord):
            s = PickedString(note_hz(midi), rng, brightness=0.55 + 0.05 * rng.random(), decay=0.9975 if midi < 55 else 0.996)
            begin = int((start + k * spread) * RATE)
            frames = int(length * RATE)
            release = int(0.03 * RATE)
            amp = level * (0.28 if len(chord) > 1 else 0.42)
            for i in range(frames):
                j = begin + i
                if j >= total:
                    break
                env = 1.0 if i < frames - release else (frames - i) / release
                mix[j] += amp * env * s.tick()
    return pickup(mix)


def chugs(chord, start, count, step, length, level=0.8):
    return [(start + i * step, length, chord, 0.004, level) for i in range(count)]


def notes(sequence, start, step, length, level=1.0):
    return [(start + i * step, length, [midi], 0, level) for i, midi in enumerate(sequence)]


DEMO_SECONDS = 2.5
# Eight phrases: open chords, a riff of power chords, single-note lines, arpeggios.
DEMOS = [
    [(0.05, 1.2, E, 0.012, 0.9), (1.25, 1.2, A, 0.012, 0.9)],
    chugs(POWER_E, 0.05, 8, 0.15, 0.12) + [(1.25, 1.2, POWER_G, 0.006, 0.9)],
    notes([64, 67, 69, 71, 69, 67, 64, 62, 64], 0.05, 0.25, 0.3),
    [(0.05 + i * 0.3, 0.6, [n], 0, 0.9) for i, n in enumerate([48, 55, 60, 64, 45, 52, 57, 60])],
    [(0.05, 0.6, G, 0.010, 0.9), (0.65, 0.6, D, 0.010, 0.8), (1.25, 0.6, Em, 0.010, 0.9), (1.85, 0.6, C, 0.010, 0.8)],
    chugs(POWER_A, 0.05, 4, 0.3, 0.25) + chugs(POWER_D, 1.25, 4, 0.3, 0.25),
    notes([52, 55, 57, 58, 59, 62, 64], 0.05, 0.18, 0.22) + [(1.4, 1.05, [64], 0, 1.1)],
    [(0.05, 2.4, Am, 0.06, 0.9)],
]


def render_demo(index):
    return render(DEMOS[index], DEMO_SECONDS, 3000 + index)


def write_wav16_stereo(path, samples):
    data = bytearray()
    for v in samples:
        s = int(round(max(-1.0, min(1.0, v)) * 32767))
        data += struct.pack("<hh", s, s)
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))


def render_di(seconds=8.0):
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
    return render(events, seconds, 2026)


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
    for index in range(len(DEMOS)):
        write_wav16_stereo(os.path.join(RESOURCES, f"demo{index + 1}.wav"), render_demo(index))
    print(f"click: {frames} frames; guitar DI: {len(di) / RATE:.2f} s; {len(DEMOS)} demo songs of {DEMO_SECONDS} s")


if __name__ == "__main__":
    main()
