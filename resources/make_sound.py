#!/usr/bin/env python3
"""Makes the notification sound MYWAVE1 and writes it as OUTDIR/mywave1.wav.

A soft two-note chime, a bell-like major third falling from E6 to C6, each note with a few quiet
overtones and a gentle decay. The format is fixed: PCM, one channel, 22050 samples per second,
8 bits per sample, 51300 bytes of samples (about 2.3 s). The output is the same bytes on every run.
"""

import math
import os
import struct
import sys

RATE = 22050
SAMPLES = 51300
# (start in seconds, fundamental in Hz, loudness)
NOTES = ((0.0, 1318.51, 0.55), (0.42, 1046.50, 0.6))
# Overtones of a small bell: (multiple of the fundamental, relative loudness, decay per second).
PARTIALS = ((1.0, 1.0, 2.2), (2.0, 0.35, 4.0), (3.0, 0.12, 6.5), (0.5, 0.18, 1.8))
ATTACK = 0.006
FADE_OUT = 0.25


def sample(t):
    value = 0.0
    for start, freq, loudness in NOTES:
        u = t - start
        if u < 0:
            continue
        attack = min(1.0, u / ATTACK)
        for multiple, level, decay in PARTIALS:
            value += loudness * level * attack * math.exp(-decay * u) * math.sin(2 * math.pi * freq * multiple * u)
    end = SAMPLES / RATE
    if t > end - FADE_OUT:
        value *= max(0.0, (end - t) / FADE_OUT)  # ends on silence, so no click at the end
    return value


def samples():
    """Unsigned 8-bit samples, 128 being silence."""
    out = bytearray(SAMPLES)
    for i in range(SAMPLES):
        v = int(round(128 + 100 * sample(i / RATE)))
        out[i] = max(0, min(255, v))
    return bytes(out)


def wave_bytes(data=None):
    data = samples() if data is None else data
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)  # PCM, mono, rate, bytes/s, block, bits
    chunks = b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_sound.py OUTDIR\n")
        return 2
    os.makedirs(argv[1], exist_ok=True)
    with open(os.path.join(argv[1], "mywave1.wav"), "wb") as out:
        out.write(wave_bytes())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
