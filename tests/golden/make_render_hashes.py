#!/usr/bin/python3
"""Writes render_hashes.txt: recipes whose rendered samples are pinned by hash.

Each line is the FNV-1a 64-bit hash (hexadecimal) of a render's little-endian float32
bytes, a space, and the recipe on one line. The recipes come from every purpose, every
voice, the purposes' own generators and their pattern banks, plus effect settings the
generators never pick. A change of any hash is a change of the sound: bump
PLINKWELL_SOUND_VERSION in cmake/plinkwell_version.cmake and run this again with the new
version (PYTHONPATH=build/python /usr/bin/python3 tests/golden/make_render_hashes.py), or, to
keep the recipes and renew only their hashes, write the output of
build/tests/golden/golden_hashes tests/golden/render_hashes.txt over the list.
"""
import json
import os
import sys

import plinkwell

HERE = os.path.dirname(os.path.abspath(__file__))


def fnv1a64(data: bytes) -> str:
    h = 0xCBF29CE484222325
    for b in data:
        h = ((h ^ b) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def recipes():
    kinds, voices = plinkwell.purposes(), plinkwell.voices()
    for i, kind in enumerate(kinds):
        yield json.loads(plinkwell.generate(kind, voices[i], (i + 1) * 2654435761 % 2**32,
                                            None if i % 2 == 0 else i % 12 + 1))
        yield json.loads(plinkwell.generate(kind, voices[29 - i], i * 40503 + 17,
                                            i % 12 + 1 if i % 2 == 0 else None, pitch=(i % 7) - 3))
    # Effect stages the generators leave at their defaults.
    tweaks = [
        {"echo": 60}, {"bits": 3}, {"drive": 80}, {"filter": 900}, {"sweep": -100},
        {"noise": 40, "attack": 40, "release": 200},
    ]
    for i, fx in enumerate(tweaks):
        r = json.loads(plinkwell.generate(kinds[i * 5], voices[i * 5 + 1], 1000 + i))
        r["fx"].update(fx)
        yield r
    r = json.loads(plinkwell.generate("alert", "saw", 77))
    r["editGainDb"] = 2.63
    r["events"][0]["voice"] = "pluck"
    yield r


def main():
    lines = [f"# sound-version {plinkwell.SOUND_VERSION}\n"]
    for r in recipes():
        text = json.dumps(r, separators=(",", ":"))
        lines.append(f"{fnv1a64(plinkwell.render(text).tobytes())} {text}\n")
    with open(os.path.join(HERE, "render_hashes.txt"), "w") as f:
        f.writelines(lines)
    print(f"{len(lines) - 1} renders pinned", file=sys.stderr)


if __name__ == "__main__":
    main()
