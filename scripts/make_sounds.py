#!/usr/bin/env python3
"""Makes the two sounds the sound manager preloads into data/resource/sound/:

  SFS_27.WAV     the demo game's shot: a 0.35 s tone sweeping down from 1800 Hz to
                 300 Hz with a short attack and a fading tail.
  Explosion.wav  the demo game's explosion: a 1.2 s noise burst, low-passed so it
                 rumbles, with a sharp attack and a long decay.

Both are mono 16-bit PCM at 22050 Hz. The noise comes from a fixed seed, so the files
are the same at every run.

    python3 scripts/make_sounds.py [output folder]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def write_wav(path, samples):
    """samples: floats in -1..1."""
    frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def envelope(i, count, attack, power):
    """Rises over `attack` samples, then falls as (1 - t) ** power to the end."""
    if i < attack:
        return i / attack
    return (1.0 - (i - attack) / (count - attack)) ** power


def shot():
    count = int(RATE * 0.35)
    phase = 0.0
    samples = []
    for i in range(count):
        t = i / count
        frequency = 1800.0 * (300.0 / 1800.0) ** t
        phase += 2.0 * math.pi * frequency / RATE
        samples.append(0.8 * envelope(i, count, 200, 1.5) * math.sin(phase))
    return samples


def explosion():
    count = int(RATE * 1.2)
    noise = random.Random(27)
    low = 0.0
    samples = []
    for i in range(count):
        # A one-pole low-pass that closes as the burst dies away.
        cutoff = 0.5 - 0.4 * i / count
        low += cutoff * (noise.uniform(-1.0, 1.0) - low)
        samples.append(0.9 * envelope(i, count, 60, 2.5) * low * 1.5)
    return samples


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "resource", "sound")
    os.makedirs(folder, exist_ok=True)
    write_wav(os.path.join(folder, "SFS_27.WAV"), shot())
    write_wav(os.path.join(folder, "Explosion.wav"), explosion())


if __name__ == "__main__":
    main()
