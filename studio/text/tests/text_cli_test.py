#!/usr/bin/env python3
"""The text commands as a user runs them: recipes on standard output, what was read on
standard error, WAV and JSON files read back with Python's own readers."""
import argparse
import json
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

FIELDS = ["kind", "voice", "pitch", "fx", "n", "events", "seed", "flavor"]
FX = ["attack", "release", "sweep", "filter", "bits", "drive", "echo", "noise"]


def run(cli, *words):
    return subprocess.run([cli, *words], capture_output=True, text=True, encoding="utf-8", errors="replace")


def check_recipes(out):
    recipes = json.loads(out)
    assert isinstance(recipes, list) and len(recipes) == 3, out
    for r in recipes:
        assert list(r)[: len(FIELDS)] == FIELDS, list(r)
        assert list(r["fx"]) == FX, list(r["fx"])
        assert list(r["flavor"]) == ["edge", "grit", "decay", "ratio", "duty"]
        assert 1 <= r["n"] <= 320000
        assert 1 <= len(r["events"]) <= 40
        for e in r["events"]:
            assert list(e)[:6] == ["start", "end", "from", "to", "level", "curve"], list(e)
            assert 0 <= e["start"] < e["end"] <= 1
    return recipes


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    cli = ap.parse_args().cli
    failures = []

    def expect(cond, what):
        if not cond:
            failures.append(what)

    # Each mode, both editions; the same seed gives the same recipes.
    cases = [
        ("words", "en", "tick tick… CLANG!", "3 events"),
        ("words", "ja", "ｶﾁｶﾁ…ｶﾞﾝｯ", "カチカチ...ガンッ：3発"),
        ("words", "en", "Explosion!", "Effect: Explosion!. Three different rhythmic interpretations."),
        # The result line repeats the words as typed, as the page does; only the parsers read
        # them normalised (NFKC would turn the full-width mark into "!").
        ("words", "ja", "盾！", "用途：盾！。"),
        ("words", "en", "  Ｃｏｉｎ  ", "Effect: Ｃｏｉｎ. "),
        ("sentence", "en", "Three short clicks, wait 250 ms, then a low thud.", "Click ×3 (short)\nPause 250 ms\nImpact (low)"),
        ("sentence", "ja", "短いクリックを３回、２５０ｍｓ待って低い打撃音", "クリック ×3 (短い)\n間 250 ms\n打撃音 (低め)"),
        ("mood", "en", "Uneasy but nostalgic", "Uneasy ＋ Nostalgic"),
        ("mood", "ja", "静かで神秘的", "静か・穏やか ＋ 神秘的"),
    ]
    for mode, lang, text, said in cases:
        r = run(cli, mode, text, "--lang", lang, "--seed", "40")
        expect(r.returncode == 0, f"{mode} {text}: exit {r.returncode} {r.stderr}")
        if r.returncode != 0:
            continue
        recipes = check_recipes(r.stdout)
        expect(said in r.stderr, f"{mode} {text}: stderr {r.stderr!r}")
        expect([x["seed"] for x in recipes] == [40, 41, 42], f"{mode}: seeds")
        again = run(cli, mode, text, "--lang", lang, "--seed", "40")
        expect(again.stdout == r.stdout, f"{mode} {text}: not reproducible")

    # --take moves to the next generation of the same input.
    first = run(cli, "mood", "Calm and mysterious", "--lang", "en", "--seed", "1")
    later = run(cli, "mood", "Calm and mysterious", "--lang", "en", "--seed", "1", "--take", "1")
    expect("A: Breathy sustained tone" in first.stderr, first.stderr)
    expect("A: Warm two-note phrase" in later.stderr, later.stderr)

    # Unrecognised text: exit 2 with the edition's own message, nothing on standard output.
    refusals = [
        ("words", "ja", "温かい", "対応する用途や擬音を入力してください。"),
        ("words", "en", "warm", "For words like “warm”, switch to Mood."),
        ("sentence", "en", "hello world", "Name recognizable sounds and specify their count, pauses, or strength."),
        ("sentence", "en", "a pause of 2 seconds then a beep", "Use at most 12 events total"),
        ("sentence", "en", "twelve long sirens", "This sequence is too long."),
        ("mood", "ja", "怖くない", "雰囲気を読み取れませんでした。"),
        ("mood", "en", "\u00ff\ufffd", "No supported mood found."),
    ]
    for mode, lang, text, said in refusals:
        r = run(cli, mode, text, "--lang", lang)
        expect(r.returncode == 2 and said in r.stderr and r.stdout == "", f"{mode} {text}: {r.returncode} {r.stderr!r}")
    for words in (["words"], ["words", "beep", "--lang", "fr"], ["words", "beep", "--take", "-1"],
                  ["mood", "calm", "--bogus"]):
        r = run(cli, *words)
        expect(r.returncode == 2 and r.stderr.startswith("plinkwell-cli: "), f"{words}: {r.returncode} {r.stderr!r}")

    # Invalid UTF-8 in an argument is replaced, not fatal.
    raw = subprocess.run([cli.encode(), b"words", b"beep \xff\xfe beep", b"--lang", b"en"], capture_output=True)
    expect(raw.returncode == 0, f"invalid UTF-8: {raw.returncode} {raw.stderr!r}")

    # -o DIR: three WAV files at 48 kHz and their recipes; standard output lists the files,
    # or with --json gives the recipes as without -o.
    with tempfile.TemporaryDirectory() as tmp:
        out = Path(tmp) / "made" / "here"
        r = run(cli, "sentence", "beep x3 then clang twice", "--lang", "en", "--seed", "9", "-o", str(out))
        expect(r.returncode == 0, f"-o: {r.stderr}")
        listed = [line.split("  ")[0] for line in r.stdout.splitlines()]
        expect(listed == [str(out / f"sentence-{x}.wav") for x in "ABC"], f"-o lists the files: {r.stdout!r}")
        r = run(cli, "sentence", "beep x3 then clang twice", "--lang", "en", "--seed", "9", "-o", str(out), "--json")
        expect(r.returncode == 0, f"-o --json: {r.stderr}")
        recipes = json.loads(r.stdout) if r.returncode == 0 else []
        expect(recipes == check_recipes(run(cli, "sentence", "beep x3 then clang twice", "--lang", "en", "--seed",
                                            "9").stdout), "--json prints what is printed without -o")
        for i, letter in enumerate("ABC"):
            wav_path = out / f"sentence-{letter}.wav"
            json_path = out / f"sentence-{letter}.json"
            if not wav_path.exists() or not json_path.exists():
                failures.append(f"-o: missing {letter}")
                continue
            with wave.open(str(wav_path)) as w:
                expect(w.getframerate() == 48000 and w.getnchannels() == 1, f"{letter}: wav format")
                expect(w.getnframes() == recipes[i]["n"], f"{letter}: {w.getnframes()} frames, n {recipes[i]['n']}")
            expect(json.loads(json_path.read_text()) == recipes[i], f"{letter}: recipe file differs")
            expect(len(recipes[i]["events"]) == 5 and all("voice" in e for e in recipes[i]["events"]),
                   f"{letter}: events")

    for f in failures:
        print("FAIL:", f)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
