#!/usr/bin/env python3
"""Writes the alert sounds of the log and the chat, resources/logAlert.wav and
resources/chatAlert.wav: short, quiet two-tone beeps (16-bit mono PCM, 22050 Hz, 0.2 s) with
soft edges so that they do not click; the chat's falls where the log's rises.

Run from anywhere: python3 scripts/make_alert_sound.py
"""

import math
import os
import struct
import wave

RATE = 22050
SECONDS = 0.2
AMPLITUDE = 0.18  # of full scale: audible, never startling
# First half, second half.
SOUNDS = {"logAlert.wav": (880.0, 1320.0), "chatAlert.wav": (1320.0, 990.0)}
FADE_SECONDS = 0.01


def sample(n, count, tones):
    t = n / RATE
    tone = tones[0] if n < count // 2 else tones[1]
    fade = min(1.0, t / FADE_SECONDS, (count - n) / (RATE * FADE_SECONDS))
    return int(32767 * AMPLITUDE * fade * math.sin(2 * math.pi * tone * t))


def main():
    count = int(RATE * SECONDS)
    for name, tones in SOUNDS.items():
        frames = b"".join(struct.pack("<h", sample(n, count, tones)) for n in range(count))
        path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", name)
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(frames)


if __name__ == "__main__":
    main()
