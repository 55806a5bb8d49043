#!/usr/bin/env python3
"""Writes the two voice messages of the entry program as placeholders: the Dutch texts of
data/voice.txt spoken by espeak-ng, or two short beeps where espeak-ng is not installed."""

import argparse
import math
import os
import shutil
import struct
import subprocess
import tempfile

from quamdata import DataError, read_table, run_main, write_file

RATE = 22050


def beeps():
    """Two 0.4 s beeps of 800 Hz with short ramps (no clicks), as 16-bit mono PCM."""
    samples = []
    for _ in range(2):
        n = int(0.4 * RATE)
        ramp = int(0.005 * RATE)
        for i in range(n):
            gain = min(1.0, i / ramp, (n - 1 - i) / ramp)
            samples.append(int(12000 * gain * math.sin(2 * math.pi * 800 * i / RATE)))
        samples += [0] * int(0.2 * RATE)
    data = struct.pack(f"<{len(samples)}h", *samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt "
            + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data)


def spoken(espeak, text):
    with tempfile.TemporaryDirectory() as scratch:
        wav = os.path.join(scratch, "voice.wav")
        done = subprocess.run([espeak, "-v", "nl", "-s", "140", "-w", wav, "--", text],
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False)
        if done.returncode != 0 or not os.path.isfile(wav) or os.path.getsize(wav) <= 44:
            return None
        with open(wav, "rb") as src:
            return src.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--texts", required=True, help="data/voice.txt")
    parser.add_argument("--out", required=True, help="the program folder")
    args = parser.parse_args()
    espeak = shutil.which("espeak-ng")
    for number, (name, text) in read_table(args.texts, 2):
        if not name.endswith(".wav") or os.sep in name or not text:
            raise DataError(f"{args.texts}:{number}: expected 'file.wav | text'")
        sound = spoken(espeak, text) if espeak else None
        write_file(os.path.join(args.out, name), sound or beeps())


if __name__ == "__main__":
    run_main(main)
