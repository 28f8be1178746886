#!/usr/bin/env python3
"""Speaks the lines of a speech list into WAV files with espeak-ng.

    make_speech.py ESPEAK LINES OUTDIR

Each line of LINES is "FILE VOICE PITCH RATE TEXT" ('#' lines and blank lines are skipped);
FILE is written to OUTDIR/speech/. Run by the build; the resource builder turns the WAV files
into SND items.
"""

import os
import subprocess
import sys


def clips(lines_path):
    with open(lines_path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(maxsplit=4)
            if len(parts) != 5 or not parts[2].isdigit() or not parts[3].isdigit():
                raise SystemExit(f"{lines_path}:{number}: expected FILE VOICE PITCH RATE TEXT")
            yield parts


def main(argv):
    if len(argv) != 4:
        print("usage: make_speech.py ESPEAK LINES OUTDIR", file=sys.stderr)
        return 2
    espeak, lines_path, outdir = argv[1:]
    outdir = os.path.join(outdir, "speech")
    os.makedirs(outdir, exist_ok=True)
    for name, voice, pitch, rate, text in clips(lines_path):
        subprocess.run([espeak, "-v", voice, "-p", pitch, "-s", rate,
                        "-w", os.path.join(outdir, name), "--", text], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
