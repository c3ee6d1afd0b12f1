#!/usr/bin/env python3
"""Writes the feedback sounds of the lesson and the test to assets/sounds/ (16-bit mono WAV, 44.1 kHz).

right.wav: two short rising notes (a bright "ding-ding"); wrong.wav: a soft low falling tone.
Run it again after changing a sound; the files are committed.
"""
import math
import struct
import wave
from pathlib import Path

RATE = 44100


def note(freq_from, freq_to, seconds, volume, harmonics=(1.0, 0.3, 0.1)):
    out = []
    n = int(RATE * seconds)
    phase = 0.0
    for i in range(n):
        t = i / n
        freq = freq_from + (freq_to - freq_from) * t
        phase += 2 * math.pi * freq / RATE
        # A quick attack and a smooth decay, so that nothing clicks.
        env = min(1.0, i / (0.005 * RATE)) * (1 - t) ** 1.5
        v = sum(a * math.sin(phase * (k + 1)) for k, a in enumerate(harmonics)) / sum(harmonics)
        out.append(volume * env * v)
    return out


def write(path, samples):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def main():
    out = Path(__file__).resolve().parent.parent / "assets" / "sounds"
    out.mkdir(parents=True, exist_ok=True)
    write(out / "right.wav", note(784, 784, 0.11, 0.5) + note(1175, 1175, 0.2, 0.5))  # G5 then D6
    write(out / "wrong.wav", note(220, 150, 0.3, 0.45, harmonics=(1.0, 0.5, 0.25)))


if __name__ == "__main__":
    main()
