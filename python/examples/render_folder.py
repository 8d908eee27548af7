#!/usr/bin/python3
"""Renders every recipe (*.json) in a folder to a WAV file beside it, or in --out.

    render_folder.py RECIPES [--out DIR] [--rate 44100] [--depth 16]

Project files (app "vq-plinkwell") are mixed instead. A file that cannot be read is
reported and skipped; the exit status is 1 when any was.
"""
import argparse
import json
import sys
from pathlib import Path

import plinkwell


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=Path)
    parser.add_argument("--out", type=Path)
    parser.add_argument("--rate", type=int, default=48000)
    parser.add_argument("--depth", type=int, default=24)
    args = parser.parse_args()
    out = args.out or args.folder
    out.mkdir(parents=True, exist_ok=True)
    failed = False
    for path in sorted(args.folder.glob("*.json")):
        text = path.read_text(encoding="utf-8")
        try:
            is_project = json.loads(text).get("app") == "vq-plinkwell"
        except (ValueError, AttributeError):
            is_project = False
        try:
            samples = plinkwell.mix(text) if is_project else plinkwell.render(text)
            wav = plinkwell.wav_bytes(samples, rate=args.rate, depth=args.depth)
        except ValueError as e:
            print(f"{path.name}: {e}", file=sys.stderr)
            failed = True
            continue
        (out / (path.stem + ".wav")).write_bytes(wav)
        print(f"{path.name} -> {path.stem}.wav ({len(samples) / plinkwell.SAMPLE_RATE:.2f} s)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
