#!/usr/bin/env python3
"""plinkwell-cli as a user runs it: expected outputs beside this file, real WAV readers.

Run with --regenerate to rewrite the expected files after an intended change.
"""
import argparse
import array
import json
import math
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
EXPECTED = os.path.join(HERE, "expected")
CLI = None
REGENERATE = False

# name -> arguments; stdout must equal expected/<name>.json
GOLDEN = {
    "recipe-coin": ["recipe", "coin"],
    "recipe-boom-fm-seed": ["recipe", "boom", "--voice", "fm", "--seed", "4242", "--pitch", "-3"],
    "recipe-cursor-derived": ["recipe", "cursor", "--seed", "7"],
    "recipe-gameover-pattern": ["recipe", "gameOver", "--pattern", "12", "--voice", "pluck", "--length", "150"],
    "vary-near": ["vary", os.path.join(EXPECTED, "recipe-coin.json"), "--amount", "65", "--seed", "9", "--index", "0"],
    "vary-bold": ["vary", os.path.join(EXPECTED, "recipe-coin.json"), "--amount", "100", "--seed", "9", "--index", "2", "--bold"],
}

# arguments, a piece of the expected error message
REFUSED = [
    (["recipe"], "expected one purpose"),
    (["recipe", "laser"], 'unknown purpose "laser"'),
    (["recipe", "coin", "--voice", "kazoo"], 'unknown voice "kazoo"'),
    (["recipe", "coin", "--pattern", "13"], "--pattern"),
    (["recipe", "coin", "--seed", "4294967296"], "--seed"),
    (["recipe", "coin", "--frobnicate"], "unknown option --frobnicate"),
    (["vary", "-", "--amount", "65", "--seed", "1"], "--index is required"),
    (["render", "missing-file.json", "-o", "x.wav"], "cannot open"),
    (["render", "-", "-o", "x.wav", "--rate", "44000"], "--rate"),
    (["generate", "--kind", "auto", "--pattern", "3", "-o", "x"], "needs a purpose"),
    (["explode"], 'unknown command "explode"'),
    (["render-all", "missing-folder", "-o", "x"], '"missing-folder": cannot open'),
    (["render-all", EXPECTED, "-o", "x", "--jobs", "0"], "--jobs"),
    (["render-all", EXPECTED, "-o", "x", "--depth", "12"], "--depth"),
    (["render-all", "-o", "x"], "expected one folder of recipes or one list file"),
    (["generate", "--jobs", "many", "-o", "x"], "--jobs"),
]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(args, stdin=b"", **kwargs):
    return subprocess.run([CLI] + args, input=stdin, capture_output=True, timeout=120, **kwargs)


def small_file_limit():
    resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024))


class Golden(unittest.TestCase):
    def test_outputs_match_expected_files(self):
        for name, args in GOLDEN.items():
            with self.subTest(name=name):
                out = run(args)
                self.assertEqual(out.returncode, 0, out.stderr.decode())
                path = os.path.join(EXPECTED, name + ".json")
                if REGENERATE:
                    with open(path, "wb") as f:
                        f.write(out.stdout)
                with open(path, "rb") as f:
                    self.assertEqual(out.stdout.decode(), f.read().decode())


class Refusals(unittest.TestCase):
    def test_bad_arguments_exit_2_with_one_line(self):
        for args, message in REFUSED:
            with self.subTest(args=args):
                out = run(args, stdin=b"{}")
                self.assertEqual(out.returncode, 2)
                err = out.stderr.decode()
                self.assertIn(message, err)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertEqual(out.stdout, b"")

    def test_bad_recipes_on_standard_input(self):
        good = run(["recipe", "coin"]).stdout
        cases = {
            b"": "not valid JSON",
            b"{" * 100000: "not valid JSON",
            good.replace(b'"coin"', b'"laser"'): "kind: unknown purpose",
            good.replace(b'"n": 11040', b'"n": 999999'): "n: expected",
            b" " * (1024 * 1024 + 10): "larger than 1 MiB",
            # Binary garbage; a NUL byte is refused before parsing (see Untrusted).
            bytes(range(1, 256)): "not valid JSON",
        }
        for text, message in cases.items():
            with self.subTest(message=message), tempfile.TemporaryDirectory() as tmp:
                target = os.path.join(tmp, "out.wav")
                out = run(["render", "-", "-o", target], stdin=text)
                self.assertEqual(out.returncode, 2)
                self.assertIn(message, out.stderr.decode())
                self.assertFalse(os.path.exists(target))


class Untrusted(unittest.TestCase):
    def refused(self, text, message):
        with tempfile.TemporaryDirectory() as tmp:
            target = os.path.join(tmp, "out.wav")
            out = run(["render", "-", "-o", target], stdin=text)
            self.assertEqual(out.returncode, 2, out.stderr)
            err = out.stderr.decode()
            self.assertIn(message, err)
            self.assertEqual(err.count("\n"), 1, err)
            self.assertFalse(os.listdir(tmp))
            return err

    def test_names_in_messages_are_escaped_and_cut(self):
        recipe = json.loads(run(["recipe", "coin"]).stdout)
        recipe["voice"] = "\x1b[2J\x1b[31mred\nline"
        err = self.refused(json.dumps(recipe).encode(), 'voice: unknown voice "\\x1b[2J\\x1b[31mred\\nline"')
        self.assertNotIn("\x1b", err)
        recipe["voice"], recipe["kind"] = "pulse", "k" * ((1 << 20) - 1000)
        self.assertLess(len(self.refused(json.dumps(recipe).encode(), "kind: unknown purpose")), 300)
        out = run(["recipe", "coin", "--voice", "\x1b]0;title\x07" + "v" * 100000])
        self.assertEqual(out.returncode, 2)
        self.assertNotIn(b"\x1b", out.stderr)
        self.assertLess(len(out.stderr), 700)

    def test_text_after_a_nul_byte_is_not_ignored(self):
        good = run(["recipe", "coin"]).stdout
        self.refused(good + b"\0garbage ]]]", "holds a NUL byte")

    def test_outlying_numbers_render_finite_samples(self):
        recipe = json.loads(run(["recipe", "coin", "--voice", "grains"]).stdout)
        recipe["fx"]["echo"] = 1e308
        recipe["flavor"].update(duty=1e7, ratio=1e6, edge=5e8)
        recipe["events"][0]["from"] = 1e308
        with tempfile.TemporaryDirectory() as tmp:
            target = os.path.join(tmp, "out.raw")
            out = run(["render", "-", "-o", target, "--raw"], stdin=json.dumps(recipe).encode())
            self.assertEqual(out.returncode, 0, out.stderr.decode())
            with open(target, "rb") as f:
                samples = array.array("f", f.read())
            self.assertEqual(len(samples), recipe["n"])
            self.assertTrue(all(math.isfinite(x) for x in samples))
            self.assertAlmostEqual(max(abs(x) for x in samples), 0.73, delta=1e-6)


class Writes(unittest.TestCase):
    COIN = os.path.join(EXPECTED, "recipe-coin.json")

    def test_standard_output_that_cannot_be_written_fails(self):
        commands = [["recipe", "coin"], ["vary", self.COIN, "--amount", "65", "--seed", "9", "--index", "0"],
                    ["words", "beep", "--lang", "en", "--seed", "1"], ["--help"]]
        for args in commands:
            with self.subTest(args=args):
                with open("/dev/full", "wb") as full:
                    out = subprocess.run([CLI] + args, stdout=full, stderr=subprocess.PIPE, timeout=60)
                self.assertEqual(out.returncode, 2)
                self.assertTrue(out.stderr.decode().endswith("standard output: write failed (No space left on device)\n"),
                                out.stderr)
                out = subprocess.run([CLI] + args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60,
                                     preexec_fn=lambda: os.close(1))
                self.assertEqual(out.returncode, 2)
                self.assertIn(b"standard output: write failed", out.stderr)

    def test_a_failed_write_leaves_no_partial_file(self):
        with tempfile.TemporaryDirectory() as tmp:
            target = os.path.join(tmp, "out.wav")
            out = run(["render", self.COIN, "-o", target], preexec_fn=small_file_limit)
            self.assertEqual(out.returncode, 2)
            self.assertIn("write failed (File too large)", out.stderr.decode())
            self.assertEqual(out.stderr.count(b"\n"), 1)
            self.assertEqual(os.listdir(tmp), [])
            # An earlier file stays as it was.
            with open(target, "wb") as f:
                f.write(b"earlier")
            self.assertEqual(run(["render", self.COIN, "-o", target], preexec_fn=small_file_limit).returncode, 2)
            self.assertEqual(os.listdir(tmp), ["out.wav"])
            with open(target, "rb") as f:
                self.assertEqual(f.read(), b"earlier")
            out = run(["words", "beep", "--lang", "en", "--seed", "1", "-o", os.path.join(tmp, "set")],
                      preexec_fn=small_file_limit)
            self.assertEqual(out.returncode, 2)
            self.assertEqual(os.listdir(os.path.join(tmp, "set")), [])
            # A successful write replaces it, with the permissions a new file gets.
            self.assertEqual(run(["render", self.COIN, "-o", target]).returncode, 0)
            with wave.open(target) as w:
                self.assertEqual(w.getnframes(), json.load(open(self.COIN))["n"])
            self.assertEqual(os.stat(target).st_mode & 0o777, 0o666 & ~current_umask())
            self.assertEqual(sorted(os.listdir(tmp)), ["out.wav", "set"])

    def test_devices_are_written_in_place(self):
        self.assertEqual(run(["render", self.COIN, "-o", "/dev/null"]).returncode, 0)
        out = run(["render", self.COIN, "-o", "/dev/full"])
        self.assertEqual(out.returncode, 2)
        self.assertIn("write failed", out.stderr.decode())


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


class Files(unittest.TestCase):
    def test_generate_writes_sets_that_render_back_identically(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = run(["generate", "--kind", "auto", "--count", "10", "--jobs", "3", "-o", tmp])
            self.assertEqual(out.returncode, 0, out.stderr.decode())
            wavs = sorted(f for f in os.listdir(tmp) if f.endswith(".wav"))
            recipes = sorted(f for f in os.listdir(tmp) if f.endswith(".json"))
            self.assertEqual(len(wavs), 30)
            self.assertEqual(len(recipes), 30)
            kinds = set()
            for name in recipes:
                path = os.path.join(tmp, name)
                with open(path) as f:
                    kinds.add(json.load(f)["kind"])
                again = os.path.join(tmp, "again.wav")
                self.assertEqual(run(["render", path, "-o", again]).returncode, 0)
                with open(again, "rb") as a, open(path[:-5] + ".wav", "rb") as b:
                    self.assertEqual(a.read(), b.read(), name)
                info = subprocess.run(["soxi", path[:-5] + ".wav"], capture_output=True, text=True)
                self.assertEqual(info.returncode, 0, info.stderr)
                self.assertIn("Sample Rate    : 48000", info.stdout)
                self.assertIn("Precision      : 24-bit", info.stdout)
            # Consecutive Auto sets never share a purpose, so ten sets name several.
            self.assertGreater(len(kinds), 1)
            self.assertIn("set 10/10", out.stderr.decode())

    def test_render_all_writes_each_recipe_as_render_does_whatever_the_jobs(self):
        # The expected-output folder also holds project files; render-all takes recipes only.
        names = sorted(f[:-5] for f in os.listdir(EXPECTED) if f.endswith(".json") and not f.startswith("project-"))
        with tempfile.TemporaryDirectory() as tmp:
            recipes = os.path.join(tmp, "recipes")
            os.mkdir(recipes)
            for name in names:
                shutil.copy(os.path.join(EXPECTED, name + ".json"), recipes)
            outs = {}
            for jobs in ["1", "4"]:
                target = os.path.join(tmp, "jobs" + jobs)
                out = run(["render-all", recipes, "-o", target, "--rate", "44100", "--depth", "16", "--jobs", jobs])
                self.assertEqual(out.returncode, 0, out.stderr.decode())
                self.assertEqual(sorted(os.listdir(target)), [n + ".wav" for n in names])
                outs[jobs] = {n: read(os.path.join(target, n + ".wav")) for n in names}
            self.assertEqual(outs["1"], outs["4"])
            for name in names:
                recipe = os.path.join(EXPECTED, name + ".json")
                single = os.path.join(tmp, "single.wav")
                self.assertEqual(run(["render", recipe, "-o", single, "--rate", "44100", "--depth", "16"]).returncode, 0)
                self.assertEqual(read(single), outs["1"][name], name)
                with wave.open(os.path.join(tmp, "jobs4", name + ".wav")) as w:
                    self.assertEqual((w.getframerate(), w.getsampwidth(), w.getnchannels()), (44100, 2, 1))
                    n = json.loads(read(recipe))["n"]
                    self.assertEqual(w.getnframes(), max(1, int(n * 44100 / 48000 + 0.5)))

    def test_render_all_reads_a_list_relative_to_itself(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.mkdir(os.path.join(tmp, "recipes"))
            for name in ["recipe-coin", "vary-bold"]:
                with open(os.path.join(tmp, "recipes", name + ".json"), "wb") as f:
                    f.write(read(os.path.join(EXPECTED, name + ".json")))
            listing = os.path.join(tmp, "list.txt")
            with open(listing, "w") as f:
                f.write("recipes/recipe-coin.json\n\n  \r\n" + os.path.join(tmp, "recipes", "vary-bold.json") + "\r\n")
            out = run(["render-all", listing, "-o", os.path.join(tmp, "out")])
            self.assertEqual(out.returncode, 0, out.stderr.decode())
            self.assertEqual(sorted(os.listdir(os.path.join(tmp, "out"))), ["recipe-coin.wav", "vary-bold.wav"])
            info = subprocess.run(["soxi", os.path.join(tmp, "out", "vary-bold.wav")], capture_output=True, text=True)
            self.assertEqual(info.returncode, 0, info.stderr)
            self.assertIn("Sample Rate    : 48000", info.stdout)
            self.assertIn("Precision      : 24-bit", info.stdout)

    def test_render_all_refuses_bad_input_before_writing_anything(self):
        coin = read(os.path.join(EXPECTED, "recipe-coin.json"))
        with tempfile.TemporaryDirectory() as tmp:
            folder = os.path.join(tmp, "in")
            os.mkdir(folder)
            empty = run(["render-all", folder, "-o", os.path.join(tmp, "out")])
            self.assertEqual(empty.returncode, 2)
            self.assertIn("no recipe .json files", empty.stderr.decode())
            with open(os.path.join(folder, "a.json"), "wb") as f:
                f.write(coin)
            with open(os.path.join(folder, "b.json"), "wb") as f:
                f.write(coin.replace(b'"coin"', b'"laser"'))
            bad = run(["render-all", folder, "-o", os.path.join(tmp, "out")])
            self.assertEqual(bad.returncode, 2)
            self.assertIn("b.json\": kind: unknown purpose", bad.stderr.decode())
            self.assertFalse(os.path.exists(os.path.join(tmp, "out")))
            os.mkdir(os.path.join(tmp, "other"))
            with open(os.path.join(tmp, "other", "a.json"), "wb") as f:
                f.write(coin)
            listing = os.path.join(tmp, "list.txt")
            with open(listing, "w") as f:
                f.write("in/a.json\nother/a.json\n")
            twice = run(["render-all", listing, "-o", os.path.join(tmp, "out")])
            self.assertEqual(twice.returncode, 2)
            self.assertIn('would both write "a.wav"', twice.stderr.decode())
            self.assertFalse(os.path.exists(os.path.join(tmp, "out")))

    def test_render_at_each_setting_reads_back(self):
        with tempfile.TemporaryDirectory() as tmp:
            recipe = os.path.join(EXPECTED, "recipe-coin.json")
            n = json.load(open(recipe))["n"]
            for rate, depth in [(8000, 8), (22050, 16), (44100, 24), (96000, 16)]:
                target = os.path.join(tmp, f"{rate}-{depth}.wav")
                out = run(["render", recipe, "-o", target, "--rate", str(rate), "--depth", str(depth)])
                self.assertEqual(out.returncode, 0, out.stderr.decode())
                with wave.open(target) as w:
                    self.assertEqual(w.getframerate(), rate)
                    self.assertEqual(w.getsampwidth() * 8, depth)
                    self.assertEqual(w.getnchannels(), 1)
                    self.assertEqual(w.getnframes(), max(1, int(n * rate / 48000 + 0.5)))

    def test_raw_render_is_the_48k_float_samples(self):
        with tempfile.TemporaryDirectory() as tmp:
            recipe = os.path.join(EXPECTED, "recipe-coin.json")
            target = os.path.join(tmp, "coin.raw")
            self.assertEqual(run(["render", recipe, "-o", target, "--raw"]).returncode, 0)
            size = os.path.getsize(target)
            self.assertEqual(size, json.load(open(recipe))["n"] * 4)
            stat = subprocess.run(["sox", "-t", "raw", "-r", "48000", "-e", "floating-point", "-b", "32", "-c", "1",
                                   target, "-n", "stat"], capture_output=True, text=True)
            peak = float([l for l in stat.stderr.splitlines() if l.startswith("Maximum amplitude")][0].split()[-1])
            self.assertAlmostEqual(peak, 0.73, delta=0.02)


def main():
    global CLI, REGENERATE
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--regenerate", action="store_true")
    args, rest = parser.parse_known_args()
    CLI, REGENERATE = os.path.abspath(args.cli), args.regenerate
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
