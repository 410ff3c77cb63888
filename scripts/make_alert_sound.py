#!/usr/bin/env python3
"""Writes the log's alert sound, resources/logAlert.wav: a short, quiet two-tone beep
(16-bit mono PCM, 22050 Hz, 0.2 s) with soft edges so that it does not click.

Run from anywhere: python3 scripts/make_alert_sound.py
"""

import math
import os
import struct
import wave

RATE = 22050
SECONDS = 0.2
AMPLITUDE = 0.18  # of full scale: audible, never startling
TONES = (880.0, 1320.0)  # first half, second half
FADE_SECONDS = 0.01


def sample(n, count):
    t = n / RATE
    tone = TONES[0] if n < count // 2 else TONES[1]
    fade = min(1.0, t / FADE_SECONDS, (count - n) / (RATE * FADE_SECONDS))
    return int(32767 * AMPLITUDE * fade * math.sin(2 * math.pi * tone * t))


def main():
    count = int(RATE * SECONDS)
    frames = b"".join(struct.pack("<h", sample(n, count)) for n in range(count))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources",
                        "logAlert.wav")
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


if __name__ == "__main__":
    main()
