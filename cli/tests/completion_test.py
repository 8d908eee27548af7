#!/usr/bin/env python3
"""plinkwell-cli's bash completion in a real bash with bash-completion loaded, as an
interactive shell loads it: commands, each command's options (held to what its --help
names), option values and file names."""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest

CLI = None
COMPLETION = None
BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"

# Completes the last word of the command line given as arguments; prints one candidate a line.
DRIVER = r"""
source "$BASH_COMPLETION"
source "$COMPLETION"
COMP_WORDS=("$@")
COMP_CWORD=$(($# - 1))
COMP_LINE="$*"
COMP_POINT=${#COMP_LINE}
COMPREPLY=()
$(complete -p plinkwell-cli | sed -E 's/.*-F ([^ ]+) .*/\1/') plinkwell-cli "${COMP_WORDS[COMP_CWORD]}" \
    "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
"""


def complete(*words, cwd=None):
    env = dict(os.environ, BASH_COMPLETION=BASH_COMPLETION, COMPLETION=COMPLETION)
    out = subprocess.run(["bash", "-c", DRIVER, "bash", "plinkwell-cli", *words], capture_output=True, text=True,
                         env=env, cwd=cwd, timeout=60)
    assert out.returncode == 0, out.stderr
    return sorted(w for w in out.stdout.split("\n") if w)


def commands():
    text = subprocess.run([CLI, "--help"], capture_output=True, text=True).stdout
    return sorted(set(re.findall(r"(?m)^  plinkwell-cli ([a-z-]+)", text)))


def usage_options(command):
    usage = subprocess.run([CLI, command, "--help"], capture_output=True, text=True).stdout
    return set(re.findall(r"(?<![\w-])(-o|--[a-z][a-z-]*)", usage)) | {"-h", "--help"}


class Completion(unittest.TestCase):
    def test_commands(self):
        self.assertEqual(complete(""), sorted(commands() + ["help", "-h", "--help"]))
        self.assertEqual(complete("ren"), ["render", "render-all"])
        self.assertEqual(complete("help", "an"), ["analyse"])
        self.assertEqual(complete("help", "analyse", ""), [])
        self.assertEqual(complete("unknown", "--"), [])

    def test_each_command_offers_the_options_its_help_names(self):
        for command in commands():
            with self.subTest(command=command):
                self.assertEqual(set(complete(command, "-")), usage_options(command))
        self.assertEqual(complete("uiset", "--n"), ["--normalize"])
        # After the options, an option already given is offered again: the tool refuses none twice.
        self.assertIn("--lang", complete("words", "beep", "--lang", "en", "--"))

    def test_option_values(self):
        cases = [
            (["words", "x", "--lang", ""], ["en", "ja"]),
            (["recipe", "--voice", "f"], ["fm", "fm3", "fold", "formant"]),
            (["generate", "--voice", "a"], ["additive", "auto"]),
            (["generate", "--kind", "co"], ["coin", "countdown"]),
            (["generate", "--pattern", "1"], ["1", "10", "11", "12"]),
            (["design", "--variation", ""], ["high", "low", "mid"]),
            (["render", "x.json", "--rate", "4"], ["44100", "48000"]),
            (["mix", "p.json", "--depth", ""], ["16", "24", "32", "8"]),
            (["recipe", "gam"], ["gameOver"]),
            (["packet", "t"], ["trim"]),
            (["render", "x.json", "--seed", ""], []),
        ]
        for words, want in cases:
            with self.subTest(words=words):
                self.assertEqual(complete(*words), want)

    def test_files_and_folders(self):
        with tempfile.TemporaryDirectory() as tmp:
            for name in ["coin.json", "clip.wav", "notes.txt"]:
                open(os.path.join(tmp, name), "w").close()
            os.mkdir(os.path.join(tmp, "sets"))
            cases = [
                (["render", ""], ["coin.json", "sets"]),
                (["analyse", ""], ["clip.wav", "sets"]),
                (["render", "coin.json", "-o", ""], ["clip.wav", "coin.json", "notes.txt", "sets"]),
                (["generate", "-o", ""], ["sets"]),
                (["uiset", "coin.json", "-o", "s"], ["sets"]),
                (["packet", "pack", ""], ["coin.json", "sets"]),
            ]
            for words, want in cases:
                with self.subTest(words=words):
                    self.assertEqual(complete(*words, cwd=tmp), want)


def main():
    global CLI, COMPLETION
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--completion", required=True)
    args, rest = parser.parse_known_args()
    CLI, COMPLETION = os.path.abspath(args.cli), os.path.abspath(args.completion)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
