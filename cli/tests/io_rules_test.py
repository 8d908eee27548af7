#!/usr/bin/env python3
"""Every plinkwell-cli command that reads a file or writes output, held to the same rules: a
failed write exits 2 with one line and leaves nothing behind, a full standard output is an
error, names in messages are escaped, a NUL byte in a text input is refused."""
import argparse
import json
import math
import os
import resource
import struct
import subprocess
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RECIPE = os.path.join(HERE, "expected", "recipe-coin.json")
PROJECT = os.path.join(HERE, "projects", "arrangement.json")
CLI = None

# The smallest work state record the recovery packet takes.
STATE = {
    "version": 1, "page": "make", "scroll": 0, "fields": {"kind": "jump", "voice": "pulse", "volume": "80"},
    "theme": "night", "exportSettings": {"rate": 48000, "depth": 16}, "all": [], "favorite": None, "shelf": [],
    "keepSerial": 0, "savedArrangements": [], "arrangementSerial": 0, "candidatePast": [], "candidateFuture": [],
    "visibleSetNo": 1, "dockSequence": 1, "patternDeck": [], "textTakeHistory": [],
    "studio": {"layers": [], "gain": 0, "format": "stereo"}, "undo": [], "redo": [], "randomCurrent": None,
    "randomPast": [], "randomFuture": [], "mixSnapshot": None, "familyEntries": [], "draft": None, "editor": None,
    "editing": None, "draftBaseline": "", "referenceEntry": None, "referenceProfile": None, "selectedReference": None,
    "refName": "", "refFrom": 0, "refTo": 20,
}

# name, arguments ({input} is the input file, {out} the output), the input's kind, where the
# output goes: "stdout", "file" (one file at -o) or "folder" (files in the folder -o).
COMMANDS = [
    ("render", ["render", "{input}", "-o", "{out}"], "recipe", "file"),
    ("vary", ["vary", "{input}", "--amount", "65", "--seed", "9", "--index", "0"], "recipe", "stdout"),
    ("render-all", ["render-all", "{input}", "-o", "{out}"], "list", "folder"),
    ("mix", ["mix", "{input}", "-o", "{out}"], "project", "file"),
    ("mix --raw", ["mix", "{input}", "--raw", "-o", "{out}"], "project", "file"),
    ("project-check", ["project-check", "{input}", "--seed", "1"], "project", "stdout"),
    ("packet", ["packet", "pack", "{input}", "--force"], "state", "stdout"),
    ("analyse", ["analyse", "{input}"], "wav", "stdout"),
    ("loudness", ["loudness", "{input}"], "recipe", "stdout"),
    ("robot", ["robot", "beep", "--seed", "1"], None, "stdout"),
    ("words", ["words", "beep", "--lang", "en", "--seed", "1", "-o", "{out}"], None, "folder"),
    ("design", ["design", "--traits", "character=metal", "--seed", "1", "-o", "{out}"], None, "folder"),
    ("design --layers", ["design", "--traits", "character=metal", "--layers", "--seed", "1", "-o", "{out}"], None,
     "folder"),
    ("uiset", ["uiset", "{input}", "--seed", "1", "-o", "{out}", "--zip"], "recipe", "folder"),
    ("uiset from a project", ["uiset", "{input}", "--seed", "1", "-o", "{out}"], "project", "folder"),
    ("uiset --traits", ["uiset", "--traits", "character=grit", "--seed", "1", "-o", "{out}"], None, "folder"),
]


def run(args, **kwargs):
    return subprocess.run([CLI] + args, capture_output=True, timeout=120, **kwargs)


def good_input(kind, folder):
    """A file of `kind` that the commands take, made in `folder`."""
    path = os.path.join(folder, "input-" + kind)
    if kind == "recipe":
        with open(RECIPE, "rb") as f:
            data = f.read()
    elif kind == "project":
        with open(PROJECT, "rb") as f:
            data = f.read()
    elif kind == "state":
        data = json.dumps(STATE).encode()
    elif kind == "list":
        data = (RECIPE + "\n").encode()
    else:
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(48000)
            w.writeframes(b"".join(struct.pack("<h", int(16000 * math.sin(i / 12))) for i in range(9600)))
        return path
    with open(path, "wb") as f:
        f.write(data)
    return path


def filled(args, source, out):
    return [a.replace("{input}", source).replace("{out}", out) for a in args]


def listing(folder):
    return sorted(os.path.relpath(os.path.join(d, n), folder) for d, _, names in os.walk(folder) for n in names)


class Rules(unittest.TestCase):
    def refused(self, out, message):
        self.assertEqual(out.returncode, 2, out.stderr)
        err = out.stderr.decode()
        self.assertIn(message, err)
        self.assertEqual(err.count("\n"), 1, err)
        self.assertTrue(err.startswith("plinkwell-cli: "), err)
        return err

    def test_every_command_succeeds_on_the_inputs_below(self):
        # The other tests count on these succeeding when nothing is wrong.
        for name, args, kind, output in COMMANDS:
            with self.subTest(name=name), tempfile.TemporaryDirectory() as tmp:
                source = good_input(kind, tmp) if kind else ""
                out = run(filled(args, source, os.path.join(tmp, "out")))
                self.assertEqual(out.returncode, 0, out.stderr.decode())
                if output != "stdout":
                    self.assertTrue(os.path.exists(os.path.join(tmp, "out")))

    def test_standard_output_that_cannot_be_written_fails(self):
        for name, args, kind, output in COMMANDS:
            if output != "stdout":
                continue
            with self.subTest(name=name), tempfile.TemporaryDirectory() as tmp:
                source = good_input(kind, tmp) if kind else ""
                with open("/dev/full", "wb") as full:
                    out = subprocess.run([CLI] + filled(args, source, ""), stdout=full, stderr=subprocess.PIPE,
                                         timeout=120)
                self.refused(out, "standard output: write failed (No space left on device)")

    def test_an_output_that_cannot_be_written_fails_and_leaves_nothing(self):
        for name, args, kind, output in COMMANDS:
            if output == "stdout":
                continue
            with self.subTest(name=name), tempfile.TemporaryDirectory() as tmp:
                source = good_input(kind, tmp) if kind else ""
                before = listing(tmp)
                # Under a plain file: no folder can be made and no file opened there.
                blocker = os.path.join(tmp, "plain")
                with open(blocker, "wb") as f:
                    f.write(b"x")
                out = run(filled(args, source, os.path.join(blocker, "out")))
                self.refused(out, '"' + blocker + "/out")
                # Past the file size limit every write fails; no partial or temporary file stays.
                target = os.path.join(tmp, "out")
                out = run(filled(args, source, target), preexec_fn=small_file_limit)
                self.refused(out, "write failed (File too large)")
                left = [n for n in listing(tmp) if n not in before + ["plain"]]
                self.assertEqual([n for n in left if os.path.getsize(os.path.join(tmp, n)) >= 1024 or
                                  os.path.basename(n).startswith(".")], [], left)

    def test_paths_with_control_characters_are_escaped(self):
        for name, args, kind, output in COMMANDS:
            with self.subTest(name=name), tempfile.TemporaryDirectory() as tmp:
                bad = os.path.join(tmp, "a\x1b[31m\nb")
                if kind:
                    # A missing input file.
                    err = self.refused(run(filled(args, bad, os.path.join(tmp, "out"))), "cannot open")
                elif output != "stdout":
                    # An output under a plain file.
                    with open(os.path.join(tmp, "plain"), "wb") as f:
                        f.write(b"x")
                    err = self.refused(run(filled(args, "", os.path.join(tmp, "plain", "a\x1b[31m\nb"))), "")
                else:
                    continue
                self.assertIn("a\\x1b[31m\\nb", err)
                self.assertNotIn("\x1b", err)

    def test_text_inputs_with_a_nul_byte_are_refused(self):
        for name, args, kind, output in COMMANDS:
            if kind in (None, "wav"):
                continue
            with self.subTest(name=name), tempfile.TemporaryDirectory() as tmp:
                source = good_input(kind, tmp)
                with open(source, "ab") as f:
                    f.write(b"\0 ]]]")
                target = os.path.join(tmp, "out")
                out = run(filled(args, source, target))
                self.refused(out, "holds a NUL byte")
                self.assertEqual(out.stdout, b"")
                self.assertFalse(os.path.exists(target))

    def test_folders_are_no_input(self):
        for name, args, kind, output in COMMANDS:
            if kind in (None, "list"):
                continue
            with self.subTest(name=name), tempfile.TemporaryDirectory() as tmp:
                self.refused(run(filled(args, tmp, os.path.join(tmp, "out"))), "is a folder, not a")


def small_file_limit():
    resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024))


def main():
    global CLI
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = os.path.abspath(args.cli)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=1)


if __name__ == "__main__":
    main()
