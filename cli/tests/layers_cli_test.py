#!/usr/bin/env python3
"""plinkwell-cli mix and project-check as a user runs them: saved arrangements, refused files,
WAV files read back with Python's wave module and sox.

Run with --regenerate to rewrite the expected files after an intended change.
"""
import argparse
import array
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
EXPECTED = os.path.join(HERE, "expected")
PROJECTS = os.path.join(HERE, "projects")
CLI = None
REGENERATE = False


def run(args, stdin=b""):
    return subprocess.run([CLI] + args, input=stdin, capture_output=True, timeout=120)


def project(name):
    return os.path.join(PROJECTS, name)


def load(name):
    with open(project(name), encoding="utf-8") as f:
        return json.load(f)


def raw_floats(path):
    data = array.array("f")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    return data


class ProjectCheck(unittest.TestCase):
    def test_prints_the_file_as_saving_writes_it(self):
        for name in ("arrangement", "mono"):
            with self.subTest(name=name):
                out = run(["project-check", project(name + ".json"), "--seed", "5"])
                self.assertEqual(out.returncode, 0, out.stderr.decode())
                path = os.path.join(EXPECTED, "project-check-" + name + ".json")
                if REGENERATE:
                    with open(path, "wb") as f:
                        f.write(out.stdout)
                with open(path, "rb") as f:
                    self.assertEqual(out.stdout.decode(), f.read().decode())
                # Opening the written file again gives the same text: the reading is stable.
                again = run(["project-check", "-", "--seed", "5"], stdin=out.stdout)
                self.assertEqual(again.stdout, out.stdout)
                # The page writes with JSON.stringify(value, null, 2); so must this.
                script = "const t=require('fs').readFileSync(0,'utf8');" \
                         "process.exit(JSON.stringify(JSON.parse(t),null,2)===t?0:1)"
                same = subprocess.run(["node", "-e", script], input=out.stdout)
                self.assertEqual(same.returncode, 0)

    def test_ids_are_fresh_without_a_seed(self):
        a = json.loads(run(["project-check", project("arrangement.json")]).stdout)
        b = json.loads(run(["project-check", project("arrangement.json")]).stdout)
        self.assertNotEqual(a["layers"][0]["id"], b["layers"][0]["id"])
        self.assertRegex(a["layers"][0]["id"], r"^[0-9a-f]{1,8}-[0-9a-f]{1,8}-[0-9a-f]{1,8}$")

    def test_refused_files_print_the_status_line(self):
        good = load("arrangement.json")

        def edited(change):
            j = json.loads(json.dumps(good))
            change(j)
            return json.dumps(j).encode()

        def events(n):
            def change(j):
                ev = j["layers"][0]["patch"]["events"]
                j["layers"][0]["patch"]["events"] = (ev * 17)[:n]
            return change

        unsupported = ("Unsupported project format.", "対応していないプロジェクト形式です。")
        invalid = ("Invalid layer data.", "レイヤーのデータが不正です。")
        cases = [
            ("too large", b" " * (8 * 1024 * 1024 + 1), ("The project file is too large.", "プロジェクトファイルが大きすぎます。")),
            ("wrong app", edited(lambda j: j.update(app="vq-retro")), unsupported),
            ("wrong version", edited(lambda j: j.update(version=2)), unsupported),
            ("13 layers", edited(lambda j: j.update(layers=(j["layers"] * 5)[:13])), unsupported),
            ("a million layers", b'{"app":"vq-plinkwell","version":1,"layers":[' + b",".join([b"0"] * 1000000) + b"]}", unsupported),
            ("unknown purpose", edited(lambda j: j["layers"][1]["patch"].update(kind="laser")), invalid),
            ("unknown voice", edited(lambda j: j["layers"][1]["patch"].update(voice="kazoo")), invalid),
            ("no events", edited(events(0)), invalid),
            ("17 events", edited(events(17)), invalid),
            ("n as text", edited(lambda j: j["layers"][0]["patch"].update(n="11040")), invalid),
            ("seed overflows", edited(lambda j: j["layers"][0]["patch"].update(seed=1)).replace(b'"seed": 1', b'"seed": 1e999'), invalid),
            ("match member", edited(lambda j: j["layers"][2]["patch"].update(match={"x": 1})),
             ("This file uses reference-resynthesis layers from Preview 09 and cannot be opened here.",
              "試作09の再合成レイヤーを含むため、この版では開けません。")),
            ("deep nesting", b"[" * 100000 + b"]" * 100000, ("The JSON text is nested too deeply.", "JSONの入れ子が深すぎます。")),
        ]
        for what, text, (en, ja) in cases:
            for lang, message in (("en", "Could not open the project. " + en), ("ja", "開けませんでした。" + ja)):
                with self.subTest(what=what, lang=lang):
                    out = run(["project-check", "-", "--lang", lang], stdin=text)
                    self.assertEqual(out.returncode, 2)
                    self.assertEqual(out.stderr.decode(), message + "\n")
                    self.assertEqual(out.stdout, b"")
        out = run(["project-check", "-", "--lang", "en"], stdin=b'{"app": ')
        self.assertEqual(out.returncode, 2)
        self.assertTrue(out.stderr.decode().startswith("Could not open the project. parse error at line 1, column 9"), out.stderr)

    def test_numbers_too_large_read_as_missing(self):
        text = json.dumps(load("arrangement.json")).replace('"gain": -1.5', '"gain": 1e400').encode()
        out = run(["project-check", "-"], stdin=text)
        self.assertEqual(out.returncode, 0, out.stderr.decode())
        self.assertEqual(json.loads(out.stdout)["gain"], 0)


class Mix(unittest.TestCase):
    def test_wav_follows_the_format_and_matches_the_raw_mix(self):
        with tempfile.TemporaryDirectory() as tmp:
            for name, channels in (("arrangement", 2), ("mono", 1)):
                with self.subTest(name=name):
                    wav_path = os.path.join(tmp, name + ".wav")
                    raw_path = os.path.join(tmp, name + ".raw")
                    self.assertEqual(run(["mix", project(name + ".json"), "-o", wav_path, "--depth", "16"]).returncode, 0)
                    self.assertEqual(run(["mix", project(name + ".json"), "-o", raw_path, "--raw"]).returncode, 0)
                    raw = raw_floats(raw_path)
                    with wave.open(wav_path) as w:
                        self.assertEqual(w.getnchannels(), channels)
                        self.assertEqual(w.getframerate(), 48000)
                        self.assertEqual(w.getsampwidth(), 2)
                        pcm = array.array("h")
                        pcm.frombytes(w.readframes(w.getnframes()))
                    self.assertEqual(len(pcm), len(raw))
                    for i in range(0, len(raw), 37):
                        expect = round(max(-1.0, min(1.0, raw[i])) * 32767)
                        self.assertLessEqual(abs(pcm[i] - expect), 1, i)
                    # The mix never exceeds the anti-clipping ceiling.
                    self.assertLessEqual(max(abs(x) for x in raw), 0.98 + 1e-6)
                    info = subprocess.run(["soxi", wav_path], capture_output=True, text=True)
                    self.assertIn("Channels       : %d" % channels, info.stdout)

    def test_finish_levels(self):
        with tempfile.TemporaryDirectory() as tmp:
            raw_path = os.path.join(tmp, "m.raw")
            out = run(["mix", project("arrangement.json"), "--finish", "--normalize", "--lang", "en", "-o", raw_path, "--raw"])
            self.assertEqual(out.returncode, 0, out.stderr.decode())
            self.assertEqual(out.stderr.decode(), "Normalized the peak to -1.00 dBFS.\n")
            peak = max(abs(x) for x in raw_floats(raw_path))
            self.assertAlmostEqual(20 * math.log10(peak), -1.0, places=5)
            out = run(["mix", project("arrangement.json"), "--finish", "--level", "40", "--lang", "en", "-o", raw_path, "--raw"])
            self.assertEqual(out.stderr.decode(), "Gain limited so the sample peak stays at or below −0.1 dBFS.\n")
            peak = max(abs(x) for x in raw_floats(raw_path))
            self.assertAlmostEqual(20 * math.log10(peak), -0.1, places=5)
            silent = json.dumps(dict(load("arrangement.json"), layers=[])).encode()
            out = run(["mix", "-", "--finish", "--lang", "en", "-o", raw_path], stdin=silent)
            self.assertEqual(out.returncode, 2)
            self.assertEqual(out.stderr.decode(), "Nothing is audible in this mix. Check mute and solo.\n")

    def test_bad_arguments(self):
        cases = [
            (["mix", project("arrangement.json")], "-o OUT is required"),
            (["mix", project("arrangement.json"), "-o", "x.wav", "--level", "3"], "need --finish"),
            (["mix", project("arrangement.json"), "-o", "x.raw", "--raw", "--rate", "44100"], "--raw"),
            (["project-check", project("arrangement.json"), "--lang", "fr"], "--lang"),
            (["project-check", "missing.json"], '"missing.json": cannot open'),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                out = run(args)
                self.assertEqual(out.returncode, 2)
                self.assertIn(message, out.stderr.decode())


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--regenerate", action="store_true")
    known, rest = parser.parse_known_args()
    CLI = known.cli
    REGENERATE = known.regenerate
    unittest.main(argv=[sys.argv[0]] + rest)
