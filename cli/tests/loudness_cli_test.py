#!/usr/bin/env python3
"""plinkwell-cli loudness against the EBU's own test signals (Tech 3341 for loudness, Tech 3342
for loudness range), made with sox as 1 kHz sines of the stated levels, and the rules for
mono, short and other-rate sounds."""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import unittest

CLI = None

# name, channels, segments (level in dBFS, seconds), the figures and their tolerances.
EBU_CASES = [
    ("3341 case 1", 2, [(-23, 20)], {"integratedLufs": (-23, 0.1), "momentaryMaxLufs": (-23, 0.1), "shortTermMaxLufs": (-23, 0.1)}),
    ("3341 case 2", 2, [(-33, 20)], {"integratedLufs": (-33, 0.1), "momentaryMaxLufs": (-33, 0.1), "shortTermMaxLufs": (-33, 0.1)}),
    ("3341 case 3", 2, [(-36, 10), (-23, 60), (-36, 10)], {"integratedLufs": (-23, 0.1)}),
    ("3341 case 4", 2, [(-72, 10), (-36, 10), (-23, 60), (-36, 10), (-72, 10)], {"integratedLufs": (-23, 0.1)}),
    ("3341 case 5", 2, [(-26, 20), (-20, 20.1), (-26, 20)], {"integratedLufs": (-23, 0.1)}),
    ("3342 case 1", 2, [(-20, 20), (-30, 20)], {"rangeLu": (10, 1)}),
    ("3342 case 2", 2, [(-20, 20), (-15, 20)], {"rangeLu": (5, 1)}),
    ("3342 case 3", 2, [(-40, 20), (-20, 20)], {"rangeLu": (20, 1)}),
    ("3342 case 4", 2, [(-50, 20), (-35, 20), (-20, 20), (-35, 20), (-50, 20)], {"rangeLu": (15, 1)}),
    # A mono effect is heard from both speakers: the same sine in one channel reads as in two.
    ("mono case 1", 1, [(-23, 20)], {"integratedLufs": (-23, 0.1), "truePeakDbtp": (-23, 0.1)}),
]


def run(*args, **kw):
    return subprocess.run([CLI, *args], capture_output=True, text=True, **kw)


def sine_file(folder, name, channels, segments, rate=48000):
    parts = []
    for i, (level, seconds) in enumerate(segments):
        part = os.path.join(folder, f"{name}-{i}.wav")
        subprocess.run(["sox", "-D", "-n", "-r", str(rate), "-c", str(channels), "-b", "16", part,
                        "synth", str(seconds), "sine", "1000", "vol", f"{level}dB"], check=True)
        parts.append(part)
    out = os.path.join(folder, f"{name}.wav")
    subprocess.run(["sox", *parts, out] if len(parts) > 1 else ["cp", parts[0], out], check=True)
    return out


class Loudness(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="plinkwell-loudness-")
        self.folder = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def figures(self, path):
        done = run("loudness", path)
        self.assertEqual(done.returncode, 0, done.stderr)
        return json.loads(done.stdout)

    def test_ebu_test_signals(self):
        for name, channels, segments, expected in EBU_CASES:
            with self.subTest(name):
                got = self.figures(sine_file(self.folder, name.replace(" ", "-"), channels, segments))
                self.assertEqual(got["channels"], channels)
                for field, (value, tolerance) in expected.items():
                    self.assertAlmostEqual(got[field], value, delta=tolerance, msg=f"{name} {field}: {got}")

    def test_other_rates_are_measured_at_48_khz(self):
        got = self.figures(sine_file(self.folder, "at44k", 2, [(-23, 10)], rate=44100))
        self.assertAlmostEqual(got["integratedLufs"], -23, delta=0.1)

    def test_a_short_sound_counts_with_its_length(self):
        long = self.figures(sine_file(self.folder, "held", 1, [(-20, 0.4)]))
        short = self.figures(sine_file(self.folder, "blip", 1, [(-20, 0.1)]))
        self.assertFalse(long["padded"])
        self.assertTrue(short["padded"])
        self.assertAlmostEqual(long["integratedLufs"] - short["integratedLufs"], 6.02, delta=0.1)

    def test_recipes_and_projects_measure_what_they_render(self):
        recipe = os.path.join(self.folder, "coin.json")
        with open(recipe, "w") as f:
            f.write(run("recipe", "coin", "--voice", "pluck", "--seed", "4").stdout)
        wav = os.path.join(self.folder, "coin.wav")
        self.assertEqual(run("render", recipe, "-o", wav, "--depth", "32").returncode, 0)
        from_recipe, from_wav = self.figures(recipe), self.figures(wav)
        self.assertEqual(from_recipe["source"], "recipe")
        for field in ("integratedLufs", "truePeakDbtp", "samplePeakDbfs"):
            self.assertAlmostEqual(from_recipe[field], from_wav[field], delta=0.011)
        design = os.path.join(self.folder, "design")
        self.assertEqual(run("design", "--traits", "character=impact", "--layers", "--seed", "3", "-o", design).returncode, 0)
        project = self.figures(os.path.join(design, "vq-retro-project.json"))
        self.assertEqual((project["source"], project["channels"]), ("project", 2))
        self.assertIsInstance(project["integratedLufs"], float)

    def test_finish_brings_a_mix_to_its_loudness_target_within_the_true_peak_ceiling(self):
        design = os.path.join(self.folder, "design")
        run("design", "--traits", "character=tone,tail=long", "--layers", "--seed", "5", "-o", design)
        project = os.path.join(design, "vq-retro-project.json")
        for target in (-23, -18, -16, -14):
            with self.subTest(target):
                out = os.path.join(self.folder, f"m{target}.wav")
                done = run("mix", project, "--finish", "--loudness", str(target), "--lang", "en", "--depth", "32", "-o", out)
                self.assertEqual(done.returncode, 0, done.stderr)
                got = self.figures(out)
                self.assertLessEqual(got["truePeakDbtp"], -1.0 + 0.011)
                if "held at" in done.stderr:
                    self.assertAlmostEqual(got["truePeakDbtp"], -1.0, delta=0.02)
                    self.assertLess(got["integratedLufs"], target)
                else:
                    self.assertIn("Normalized the loudness", done.stderr)
                    self.assertAlmostEqual(got["integratedLufs"], target, delta=0.02)
        for args, message in [(["--loudness", "-16"], "need --finish"), (["--finish", "--loudness", "-16", "--normalize"], "one of"),
                              (["--finish", "--loudness", "loud"], "--loudness")]:
            with self.subTest(args):
                done = run("mix", project, *args, "-o", os.path.join(self.folder, "x.wav"))
                self.assertEqual(done.returncode, 2)
                self.assertIn(message, done.stderr)

    def test_a_ui_set_matched_by_loudness_sounds_equally_loud_and_never_clips(self):
        recipe = os.path.join(self.folder, "coin.json")
        with open(recipe, "w") as f:
            f.write(run("recipe", "coin", "--voice", "pluck", "--seed", "4").stdout)
        figures = {}
        for match in ("peak", "loudness"):
            out = os.path.join(self.folder, match)
            done = run("uiset", recipe, "--seed", "3", "--match", match, "--lang", "en", "--depth", "32", "--json", "-o", out)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(json.loads(done.stdout)["match"], match)
            figures[match] = [self.figures(os.path.join(out, name)) for name in sorted(os.listdir(out))]
        spread = lambda rows: max(r["integratedLufs"] for r in rows) - min(r["integratedLufs"] for r in rows)
        self.assertGreater(spread(figures["peak"]), 1.0)
        self.assertLess(spread(figures["loudness"]), 0.05)
        self.assertLessEqual(max(r["truePeakDbtp"] for r in figures["loudness"]), -1.0 + 0.011)
        self.assertEqual(run("uiset", recipe, "--match", "volume", "-o", os.path.join(self.folder, "x")).returncode, 2)

    def test_refusals(self):
        silent = os.path.join(self.folder, "silent.wav")
        subprocess.run(["sox", "-n", "-r", "48000", "-c", "1", silent, "trim", "0", "1"], check=True)
        got = self.figures(silent)
        self.assertIsNone(got["integratedLufs"])
        surround = os.path.join(self.folder, "six.wav")
        subprocess.run(["sox", "-n", "-r", "48000", "-c", "6", surround, "synth", "1", "sine", "1000"], check=True)
        broken = os.path.join(self.folder, "broken.json")
        with open(broken, "w") as f:
            f.write("{ not json")
        for path, message in [(surround, "mono or stereo"), (broken, "broken.json")]:
            with self.subTest(path):
                done = run("loudness", path)
                self.assertEqual(done.returncode, 2)
                self.assertIn(message, done.stderr)
                self.assertEqual(done.stdout, "")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    options, rest = parser.parse_known_args()
    CLI = os.path.abspath(options.cli)
    unittest.main(argv=[sys.argv[0], *rest])
