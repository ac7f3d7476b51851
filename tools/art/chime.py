"""The chime "DING": a struck bell, 8-bit mono PCM at 22050 Hz, 41,836 samples."""
import math
import struct

RATE = 22050
LENGTH = 41836           # bytes of sound data = samples (8-bit mono)
FUNDAMENTAL = 1046.5     # C6
# (frequency ratio, amplitude, decay time constant in seconds): a bell's
# inharmonic partials, the high ones dying away first
PARTIALS = [
    (0.5, 0.20, 0.90),   # hum
    (1.0, 1.00, 0.55),   # strike note
    (1.19, 0.35, 0.40),  # minor third: what makes it a bell
    (1.5, 0.22, 0.30),
    (2.0, 0.40, 0.25),
    (2.74, 0.25, 0.12),
    (3.76, 0.15, 0.07),
]
ATTACK = 0.004           # seconds of raised-cosine onset: no click
RELEASE = 0.25           # seconds of raised-cosine fade to exact silence
PEAK = 123               # largest swing from 128: samples stay within 5..251


def samples():
    raw = []
    for n in range(LENGTH):
        t = n / RATE
        v = 0.0
        for ratio, amp, tau in PARTIALS:
            # a touch of detune per partial gives the ring a slow shimmer
            f = FUNDAMENTAL * ratio
            v += amp * math.exp(-t / tau) * math.sin(2 * math.pi * f * t + ratio)
        if t < ATTACK:
            v *= 0.5 - 0.5 * math.cos(math.pi * t / ATTACK)
        left = (LENGTH - 1 - n) / RATE
        if left < RELEASE:
            v *= 0.5 - 0.5 * math.cos(math.pi * left / RELEASE)
        raw.append(v)
    scale = PEAK / max(abs(v) for v in raw)
    return bytes(max(0, min(255, 128 + round(v * scale))) for v in raw)


def wav_bytes():
    data = samples()
    assert len(data) == LENGTH
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE, 1, 8)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body
