#!/usr/bin/env python3
"""What every plinkwell-cli command does alike: its own --help, the edition taken from the
locale, "-o -" as standard output, progress on a real terminal (a pty) and in a log, and
text the mascot does not answer."""
import argparse
import json
import os
import pty
import re
import subprocess
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
RECIPE = os.path.join(HERE, "expected", "recipe-coin.json")
PROJECT = os.path.join(HERE, "projects", "arrangement.json")
CLI = None

COMMANDS = ["recipe", "vary", "render", "generate", "render-all", "words", "sentence", "mood", "mix", "project-check",
            "robot", "packet", "analyse", "design", "uiset"]
LOCALE = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")


def environment(**locale):
    """This process's environment with no locale variable but those given."""
    env = {k: v for k, v in os.environ.items() if k not in LOCALE}
    env.update(locale)
    return env


def run(args, env=None, **kwargs):
    return subprocess.run([CLI] + args, capture_output=True, timeout=120, env=env or environment(), **kwargs)


def usage_options(usage):
    """The options a usage text names: -o and the --words, not "-1 dBFS" or "render-all"."""
    return set(re.findall(r"(?<![\w-])(-o|--[a-z][a-z-]*)", usage)) - {"--help"}


class Help(unittest.TestCase):
    def test_every_command_prints_its_own_usage_and_exits_0(self):
        whole = run(["--help"]).stdout.decode()
        for command in COMMANDS:
            for flag in ("--help", "-h"):
                with self.subTest(command=command, flag=flag):
                    # Help wins over missing or odd arguments, wherever it stands.
                    out = run([command, "some-file", flag])
                    self.assertEqual(out.returncode, 0, out.stderr)
                    self.assertEqual(out.stderr, b"")
                    text = out.stdout.decode()
                    self.assertTrue(text.startswith("Usage:\n  plinkwell-cli "), text)
                    self.assertRegex(text, "(?m)^  plinkwell-cli " + command + " ")
                    # The command's part of plinkwell-cli --help, word for word.
                    self.assertIn(text[len("Usage:\n"):], whole)
            self.assertEqual(run(["help", command]).stdout.decode(), text)

    def test_every_option_a_usage_names_is_taken(self):
        for command in COMMANDS:
            usage = run([command, "--help"]).stdout.decode()
            options = usage_options(usage)
            self.assertTrue(options or command == "packet" and "--force" in usage, command)
            for option in sorted(options):
                with self.subTest(command=command, option=option):
                    # "x" is the value of an option that takes one, a positional word otherwise.
                    out = run([command, option, "x", "--help"])
                    self.assertEqual(out.returncode, 0, out.stderr)

    def test_an_unknown_option_or_command_is_still_refused(self):
        out = run(["help", "explode"])
        self.assertEqual(out.returncode, 2)
        self.assertIn(b'unknown command "explode"', out.stderr)
        out = run(["render-all", "--frobnicate", "--help"])
        self.assertEqual(out.returncode, 2)
        self.assertIn(b"unknown option --frobnicate", out.stderr)

    def test_words_after_a_double_dash_are_text(self):
        out = run(["robot", "--seed", "1", "--lang", "en", "--", "-h"])
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertEqual(len(json.loads(out.stdout)), 3)


def silent_wav(folder):
    path = os.path.join(folder, "silent.wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(48000)
        w.writeframes(b"\0\0" * 4800)
    return path


class Locale(unittest.TestCase):
    # The locale variables, and the edition the desktop program would start in.
    ENVIRONMENTS = [
        ({}, "en"),
        ({"LANG": "en_US.UTF-8"}, "en"),
        ({"LANG": "C.UTF-8"}, "en"),
        ({"LANG": "ja_JP.UTF-8"}, "ja"),
        ({"LC_MESSAGES": "ja_JP.UTF-8", "LANG": "en_US.UTF-8"}, "ja"),
        ({"LC_ALL": "en_GB.UTF-8", "LC_MESSAGES": "ja_JP.UTF-8"}, "en"),
        ({"LANGUAGE": "ja:en", "LC_ALL": "en_US.UTF-8"}, "ja"),
        ({"LANGUAGE": "de:ja", "LANG": "ja_JP.UTF-8"}, "en"),
        ({"LANGUAGE": "", "LC_ALL": "", "LANG": "ja_JP.eucJP"}, "ja"),
    ]

    def test_without_lang_every_command_speaks_the_system_edition(self):
        with tempfile.TemporaryDirectory() as tmp:
            silent = silent_wav(tmp)
            with open(PROJECT) as f:
                muted = json.load(f)
            for layer in muted["layers"]:
                layer["mute"] = True
            muted_path = os.path.join(tmp, "muted.json")
            with open(muted_path, "w") as f:
                json.dump(muted, f)
            out = os.path.join(tmp, "out")
            # Each prints something of the studio's in the edition: a reading, a refusal, a
            # level note, names.
            commands = [
                ["words", "boing", "--seed", "1"],
                ["sentence", "beep then boom", "--seed", "1"],
                ["mood", "calm", "--seed", "1"],
                ["mix", PROJECT, "--finish", "--normalize", "-o", out + ".raw", "--raw"],
                ["mix", muted_path, "--finish", "-o", out + ".wav"],
                ["project-check", "-"],
                ["robot", "hello", "--seed", "1"],
                ["robot", "!!!"],
                ["analyse", silent],
                ["design", "--traits", "character=metal", "--layers", "--seed", "1", "--json", "-o", out],
                ["design", "--traits", "character=metal", "--seed", "1", "-o", out],
                ["uiset", "--traits", "character=metal", "--seed", "1", "--normalize", "-o", out],
                ["uiset", PROJECT, "--seed", "1", "-o", out],
            ]

            def result(args, env):
                r = run(args, env, input=b"{}" if "-" in args else None)
                return r.returncode, r.stdout, r.stderr

            for args in commands:
                editions = {lang: result(args + ["--lang", lang], environment()) for lang in ("en", "ja")}
                with self.subTest(args=args):
                    self.assertNotEqual(editions["en"], editions["ja"], "the command says something of the studio's")
                for env, lang in self.ENVIRONMENTS:
                    with self.subTest(args=args, env=env):
                        self.assertEqual(result(args, environment(**env)), editions[lang])

    def test_the_reported_cases(self):
        with tempfile.TemporaryDirectory() as tmp:
            english = environment(LANG="en_US.UTF-8")
            r = run(["mix", PROJECT, "--finish", "--normalize", "-o", os.path.join(tmp, "m.wav")], english)
            self.assertEqual(r.stderr.decode(), "Normalized the peak to -1.00 dBFS.\n")
            r = run(["words", "boing", "--seed", "1"], english)
            self.assertEqual(r.returncode, 0, r.stderr.decode())
            r = run(["words", "boing", "--seed", "1"], environment(LANG="ja_JP.UTF-8"))
            self.assertEqual(r.returncode, 2)
            self.assertIn("対応する用途や擬音を入力してください。", r.stderr.decode())
            # --lang still decides over the locale.
            r = run(["words", "boing", "--seed", "1", "--lang", "en"], environment(LANG="ja_JP.UTF-8"))
            self.assertEqual(r.returncode, 0, r.stderr.decode())


class StandardOutputAsFile(unittest.TestCase):
    def test_one_file_goes_to_standard_output_byte_for_byte(self):
        cases = [
            ["render", RECIPE, "--raw"],
            ["render", RECIPE, "--rate", "22050", "--depth", "16"],
            ["mix", PROJECT, "--raw"],
            ["mix", PROJECT],
            ["mix", PROJECT, "--finish", "--normalize"],
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for args in cases:
                with self.subTest(args=args):
                    target = os.path.join(tmp, "file")
                    self.assertEqual(run(args + ["-o", target]).returncode, 0)
                    piped = run(args + ["-o", "-"], cwd=tmp)
                    self.assertEqual(piped.returncode, 0, piped.stderr)
                    with open(target, "rb") as f:
                        self.assertEqual(piped.stdout, f.read())
                    self.assertFalse(os.path.exists(os.path.join(tmp, "-")))
            with wave.open(os.path.join(tmp, "file")) as w:
                self.assertEqual(w.getnchannels(), 2)
            # A closed or full standard output fails as every other write does.
            with open("/dev/full", "wb") as full:
                out = subprocess.run([CLI, "render", RECIPE, "-o", "-"], stdout=full, stderr=subprocess.PIPE)
            self.assertEqual(out.returncode, 2)
            self.assertIn(b"standard output: write failed", out.stderr)

    def test_a_folder_of_files_is_refused(self):
        folder_commands = [
            ["generate"],
            ["render-all", os.path.dirname(RECIPE)],
            ["words", "beep", "--lang", "en"],
            ["design", "--traits", "character=metal"],
            ["uiset", RECIPE],
        ]
        with tempfile.TemporaryDirectory() as tmp:
            for args in folder_commands:
                with self.subTest(args=args):
                    out = run(args + ["-o", "-"], cwd=tmp)
                    self.assertEqual(out.returncode, 2)
                    self.assertIn(b"-o - cannot be used here: the output is a folder of files", out.stderr)
                    self.assertEqual(out.stderr.count(b"\n"), 1)
                    self.assertEqual(out.stdout, b"")
                    self.assertEqual(os.listdir(tmp), [])


class Summaries(unittest.TestCase):
    # Commands that write a folder: the written files, one a line with the sound's name; the
    # JSON behind them only with --json.
    FOLDER_COMMANDS = [
        (["words", "coin", "--lang", "en", "--seed", "1"], 3),
        (["mood", "calm", "--lang", "en", "--seed", "1"], 3),
        (["design", "--traits", "character=metal", "--seed", "1"], 3),
        (["design", "--traits", "character=metal", "--layers", "--seed", "1"], 1),
        (["uiset", PROJECT, "--seed", "1", "--zip"], 9),
    ]

    def test_written_files_by_default_json_when_asked(self):
        for args, files in self.FOLDER_COMMANDS:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as tmp:
                out = run(args + ["-o", tmp])
                self.assertEqual(out.returncode, 0, out.stderr)
                lines = out.stdout.decode().splitlines()
                self.assertEqual(len(lines), files, lines)
                for line in lines:
                    self.assertTrue(os.path.isfile(line.split("  ")[0]), line)
                self.assertLess(len(out.stdout), 1000)
                asked = run(args + ["-o", tmp, "--json"])
                self.assertEqual(asked.returncode, 0, asked.stderr)
                self.assertIsInstance(json.loads(asked.stdout), (list, dict))

    def test_the_result_line_repeats_the_text_as_typed(self):
        # The parsers read NFKC text ("盾!"); the line shows what was typed, as the page does.
        out = run(["words", "  盾！ ", "--lang", "ja", "--seed", "1"])
        self.assertEqual(out.returncode, 0, out.stderr)
        self.assertTrue(out.stderr.decode().startswith("用途：盾！。"), out.stderr.decode())


def on_a_terminal(args):
    """Runs the command with standard error on a pseudo-terminal; its exit status and
    everything written there."""
    master, slave = pty.openpty()
    child = subprocess.Popen([CLI] + args, stdout=subprocess.DEVNULL, stderr=slave, env=environment())
    os.close(slave)
    seen = b""
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the child closed the terminal
            break
        if not chunk:
            break
        seen += chunk
    os.close(master)
    return child.wait(timeout=120), seen.decode()


class Progress(unittest.TestCase):
    def test_a_terminal_sees_one_line_rewritten(self):
        with tempfile.TemporaryDirectory() as tmp:
            status, seen = on_a_terminal(["generate", "--count", "6", "--jobs", "3", "-o", tmp])
            self.assertEqual(status, 0, seen)
            # The terminal turns the final line feed into CR LF; nothing else ends a line.
            self.assertTrue(seen.endswith("\r\n"), repr(seen))
            self.assertEqual(seen.count("\n"), 1, repr(seen))
            updates = [u.rstrip(" ") for u in seen[:-2].split("\r") if u]
            self.assertEqual([u.split(":")[0] for u in updates], [f"set {i}/6" for i in range(1, 7)])
            kinds = []
            for name in sorted(n for n in os.listdir(tmp) if n.endswith("-A.json")):
                with open(os.path.join(tmp, name)) as f:
                    kinds.append(json.load(f)["kind"])
            self.assertEqual(sorted(u.split(": ")[1] for u in updates), sorted(kinds))

    def test_a_log_gets_a_line_per_set_in_order(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = run(["generate", "--count", "12", "--jobs", "4", "-o", tmp])
            self.assertEqual(out.returncode, 0, out.stderr)
            lines = out.stderr.decode().splitlines()
            self.assertEqual([l.split(":")[0] for l in lines], [f"set {i}/12" for i in range(1, 13)])
            self.assertNotIn("\r", out.stderr.decode())
            self.assertEqual(out.stdout, b"")

    def test_quiet_prints_nothing_but_errors(self):
        with tempfile.TemporaryDirectory() as tmp:
            status, seen = on_a_terminal(["generate", "--count", "4", "--quiet", "-o", tmp])
            self.assertEqual((status, seen), (0, ""))
            out = run(["generate", "--count", "4", "--quiet", "-o", tmp])
            self.assertEqual((out.returncode, out.stderr, out.stdout), (0, b"", b""))
            blocker = os.path.join(tmp, "plain")
            with open(blocker, "w") as f:
                f.write("x")
            out = run(["generate", "--count", "4", "--quiet", "-o", os.path.join(blocker, "out")])
            self.assertEqual(out.returncode, 2)
            self.assertIn(b"cannot create folder", out.stderr)

    def test_an_error_on_a_terminal_starts_its_own_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            # A folder where the second set's first WAV goes: the first set is written, then
            # that write fails.
            os.mkdir(os.path.join(tmp, "coin-set02-A.wav"))
            status, seen = on_a_terminal(["generate", "--kind", "coin", "--count", "3", "--jobs", "1", "-o", tmp])
            self.assertEqual(status, 2, seen)
            self.assertEqual(seen, '\rset 1/3: coin\r\nplinkwell-cli: "' + tmp + '/coin-set02-A.wav": is a folder\r\n')


class MascotText(unittest.TestCase):
    # Text as typed, and why the mascot does not answer it (None: it answers). The page trims and
    # NFKC-normalises first, then asks for 1 to 200 UTF-16 code units with a letter or digit.
    CASES = [
        ("", "TEXT is empty"),
        ("   ", "TEXT is empty"),
        ("!!!", "no letter or digit"),
        ("…。？ ！", "no letter or digit"),
        ("🤖🤖", "no letter or digit"),
        ("a" * 201, "longer than 200 characters"),
        ("🤖" * 100 + "a", "longer than 200 characters"),
        ("a" * 200, None),
        ("  " + "a" * 200 + "  ", None),
        ("🤖" * 99 + "a", None),
        ("ｐｉｐ", None),
        ("٣", None),
        ("ピポ?", None),
    ]

    def test_text_the_page_ignores_is_refused_with_the_reason(self):
        for text, reason in self.CASES:
            with self.subTest(text=text):
                out = run(["robot", text, "--seed", "1", "--lang", "en"])
                if reason is None:
                    self.assertEqual(out.returncode, 0, out.stderr)
                    self.assertEqual(len(json.loads(out.stdout)), 3)
                else:
                    self.assertEqual(out.returncode, 2)
                    self.assertEqual(out.stdout, b"")
                    err = out.stderr.decode()
                    self.assertIn(reason, err)
                    self.assertEqual(err.count("\n"), 1)
        out = run(["robot", "!!!", "--lang", "ja"])
        self.assertIn("文字か数字を含む言葉にだけ答えます。", out.stderr.decode())


def main():
    global CLI
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    args, rest = parser.parse_known_args()
    CLI = os.path.abspath(args.cli)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
