#!/usr/bin/env python3
"""The reference commands as a user runs them: clips made with sox and Python's wave module,
bad files of every kind, the interface set's ZIP opened by unzip, zipfile and 7-Zip."""
import argparse
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zipfile
from pathlib import Path

UNDECODABLE = "This audio format could not be opened. Try a PCM WAV."
CUT_SHORT = "File cut short; read what it holds"
TOO_LARGE = "Choose a short effect of up to 25 MB. The previous reference is unchanged."
TOO_SHORT = "Choose a range of at least 20 ms."
INAUDIBLE = "No audible sound found."
BAD_RANGE = "Check the start and end and choose a range of at least 20 ms. The current traits are unchanged."
MEMBERS = ["confirm", "cancel", "move", "notify", "menu-open", "menu-close", "unavailable", "complete"]


# Without --lang the studio's texts follow the locale; these runs expect the English edition.
ENGLISH = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}


def run(cli, *words):
    # A time-out turns a hang into a failure instead of a stuck test run.
    return subprocess.run([cli, *words], capture_output=True, text=True, timeout=120, env=ENGLISH)


def write_pcm16(path, samples, rate=48000, channels=1):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32768, min(32767, int(round(v * 32767))))) for v in samples))


def clicks(times, seconds, rate=48000):
    rnd = random.Random(5)
    x = [0.0] * int(seconds * rate)
    for t in times:
        s = int(t * rate)
        for i in range(240):
            x[s + i] = rnd.uniform(-0.9, 0.9) * math.exp(-i / 60)
    return x


def read_wav_peak(path):
    with wave.open(str(path), "rb") as w:
        width, frames = w.getsampwidth(), w.readframes(w.getnframes())
    assert width == 3, width
    peak = 0
    for i in range(0, len(frames), 3):
        v = int.from_bytes(frames[i : i + 3], "little", signed=True)
        peak = max(peak, abs(v))
    return peak / 8388608


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", required=True)
    cli = ap.parse_args().cli
    failures = []

    def check(cond, what):
        if not cond:
            failures.append(what)

    def analyse(path, *extra):
        r = run(cli, "analyse", str(path), *extra)
        return r, (json.loads(r.stdout) if r.returncode == 0 else None)

    def refused(path, message, *extra):
        r = run(cli, "analyse", str(path), *extra)
        check(r.returncode == 2 and r.stderr.strip() == "plinkwell-cli: " + message and r.stdout == "",
              f"{path.name} {extra}: expected '{message}', got {r.returncode} {r.stderr.strip()!r}")

    with tempfile.TemporaryDirectory() as tmp:
        d = Path(tmp)
        sox = ["sox", "-q", "-n"]
        subprocess.run(sox + ["-r", "48000", "-b", "16", str(d / "sweep.wav"), "synth", "0.6", "sine", "300-1500",
                              "fade", "0.005", "0.6", "0.05"], check=True)
        subprocess.run(sox + ["-r", "44100", "-b", "24", "-c", "2", str(d / "tone44.wav"), "synth", "1.2", "sine", "440",
                              "fade", "0", "1.2", "1.1", "vol", "0.7"], check=True)
        subprocess.run(sox + ["-r", "22050", "-b", "8", "-e", "unsigned-integer", str(d / "tone8.wav"), "synth", "0.5",
                              "sine", "660", "vol", "0.7"], check=True)
        subprocess.run(sox + ["-r", "48000", "-b", "32", "-e", "floating-point", str(d / "f32.wav"), "synth", "0.5",
                              "sine", "440", "vol", "0.5"], check=True)
        subprocess.run(sox + ["-r", "96000", "-b", "64", "-e", "floating-point", str(d / "f64.wav"), "synth", "0.5",
                              "sine", "440", "vol", "0.5"], check=True)
        subprocess.run(sox + ["-r", "48000", "-b", "32", "-c", "6", str(d / "six.wav"), "synth", "0.5", "sine", "440",
                              "vol", "0.5"], check=True)
        subprocess.run(sox + ["-r", "48000", "-b", "16", str(d / "long.wav"), "synth", "20", "sine", "440", "vol", "0.5"],
                       check=True)
        write_pcm16(d / "clicks.wav", clicks([0.02, 0.22, 0.42], 0.6))
        write_pcm16(d / "silence.wav", [0.0] * 48000)
        write_pcm16(d / "dc.wav", [0.6] * 48000)
        write_pcm16(d / "short.wav", [0.5 * math.sin(i / 5) for i in range(480)])

        # Known answers.
        r, m = analyse(d / "sweep.wav")
        check(m is not None and list(m) == ["traits", "stats"] and m["traits"]["direction"] == "up", f"sweep: {r.stdout}{r.stderr}")
        if m:
            check(list(m["traits"]) == ["character", "reg", "bright", "direction", "rhythm", "attack", "tail", "size"],
                  f"trait fields {list(m['traits'])}")
            check(list(m["stats"]) == ["attacks", "attackSeconds", "tailSeconds", "width", "from", "last", "density",
                                       "metallic", "bass", "high", "color", "hz", "uncertain"], f"stat fields {list(m['stats'])}")
        r, m = analyse(d / "clicks.wav")
        check(m is not None and m["traits"]["rhythm"] == "few" and m["stats"]["attacks"] == 3, f"clicks: {r.stdout}{r.stderr}")
        for name in ["tone44.wav", "tone8.wav", "f32.wav", "f64.wav", "six.wav"]:
            r, m = analyse(d / name)
            check(m is not None and m["traits"]["character"] == "tone" and abs(m["stats"]["hz"] - (660 if "8" in name else 440)) < 15,
                  f"{name}: {r.stdout}{r.stderr}")
        r, m = analyse(d / "tone44.wav")
        check(m is not None and m["traits"]["tail"] == "long", f"tone44 tail: {r.stdout}")
        r, m = analyse(d / "long.wav")
        check(m is not None and m["stats"]["last"] <= 3199 and "First 8 seconds only" in r.stderr, f"20 s clip: {r.stdout}{r.stderr}")
        # A range: 100..120 ms is measured; 100..110 is refused as the page refuses it.
        r, m = analyse(d / "sweep.wav", "--from", "100", "--to", "120")
        check(m is not None and m["stats"]["width"] <= 0.021, f"range: {r.stdout}{r.stderr}")
        refused(d / "sweep.wav", BAD_RANGE, "--from", "100", "--to", "110")
        refused(d / "sweep.wav", BAD_RANGE, "--to", "601")

        # Bad input, each with its message and no hang.
        (d / "empty.wav").write_bytes(b"")
        (d / "text.wav").write_text("not a sound\n" * 20)
        good = (d / "sweep.wav").read_bytes()
        (d / "truncated.wav").write_bytes(good[: len(good) // 2])
        absurd_size = bytearray(good)
        absurd_size[40:44] = struct.pack("<I", 0xFFFFFFF0)
        (d / "absurd-size.wav").write_bytes(bytes(absurd_size))
        absurd_rate = bytearray(good)
        absurd_rate[24:28] = struct.pack("<I", 4_000_000_000)
        (d / "absurd-rate.wav").write_bytes(bytes(absurd_rate))
        with open(d / "huge.wav", "wb") as f:
            f.write(good[:44])
            f.truncate(30 * 1024 * 1024)
        for name in ["empty.wav", "text.wav", "absurd-rate.wav"]:
            refused(d / name, UNDECODABLE)
        # A data chunk cut short (a copy that stopped, a recorder that never wrote its sizes) is
        # measured as far as it goes, exactly as the same frames in a whole file, with a note.
        for name, frames in (("truncated.wav", (len(good) // 2 - 44) // 2), ("absurd-size.wav", (len(good) - 44) // 2)):
            with wave.open(str(d / ("whole-" + name)), "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(48000)
                w.writeframes((d / name).read_bytes()[44:44 + 2 * frames])
            r, m = analyse(d / name)
            whole, expected = analyse(d / ("whole-" + name))
            check(m is not None and m == expected, f"{name}: {r.stdout}{r.stderr} against {whole.stdout}")
            check(r.stderr == CUT_SHORT + "\n" and whole.stderr == "", f"{name} note: {r.stderr!r} / {whole.stderr!r}")
        ja = run(cli, "analyse", str(d / "truncated.wav"), "--lang", "ja")
        check(ja.returncode == 0 and ja.stderr == "ファイルが途中で切れています（残っている部分を解析）\n", f"ja note: {ja.stderr!r}")
        refused(d / "huge.wav", TOO_LARGE)
        refused(d / "silence.wav", INAUDIBLE)
        refused(d / "dc.wav", INAUDIBLE)
        refused(d / "short.wav", TOO_SHORT)

        # Trait design: three candidates or three layers, the same for the same seed.
        traits = "character=metal,reg=high,tail=long"
        one = run(cli, "design", "--traits", traits, "--seed", "7", "-o", str(d / "design1"), "--json")
        two = run(cli, "design", "--traits", traits, "--seed", "7", "-o", str(d / "design2"), "--json")
        check(one.returncode == 0 and one.stdout == two.stdout, f"design: {one.stderr}")
        # Without --json: the written files with their names, one a line.
        brief = run(cli, "design", "--traits", traits, "--seed", "7", "-o", str(d / "design3"))
        names = [c["description"] for c in json.loads(one.stdout)] if one.returncode == 0 else []
        check(brief.stdout.splitlines() == [f"{d / 'design3'}/design-{x}.wav  {n}" for x, n in zip("ABC", names)],
              f"design summary: {brief.stdout!r}")
        for letter in "ABC":
            with wave.open(str(d / "design1" / f"design-{letter}.wav")) as w:
                check(w.getframerate() == 48000 and w.getnframes() > 0, f"design {letter} wav")
            check(json.loads((d / "design1" / f"design-{letter}.json").read_text())["seed"] == 7 + "ABC".index(letter),
                  f"design {letter} seed")
        # The three layers as the studio holds them after "Add 3-layer sound": one project file
        # that the studio opens again unchanged and that mixes.
        layers = run(cli, "design", "--traits", traits, "--layers", "--seed", "7", "-o", str(d / "layers"), "--json")
        check(layers.returncode == 0, f"layers: {layers.stderr}")
        project = d / "layers" / "vq-retro-project.json"
        check(sorted(p.name for p in (d / "layers").iterdir()) == ["vq-retro-project.json"], "one project file")
        check(layers.stdout == project.read_text(), "the project text is printed too")
        saved = json.loads(project.read_text())
        check([saved["app"], saved["version"], saved["gain"], saved["format"]] == ["vq-plinkwell", 1, 0, "stereo"],
              f"project head {saved}")
        check([l["name"] for l in saved["layers"]] == ["Attack", "Body", "Tail"], f"layer names {saved['layers']}")
        check([l["pan"] for l in saved["layers"]] == [-9, 0, 17] and saved["layers"][1]["db"] == -7, "layer placement")
        again = run(cli, "design", "--traits", traits, "--layers", "--seed", "7", "-o", str(d / "layers2"))
        check((d / "layers2" / "vq-retro-project.json").read_text() == layers.stdout, "the same seed gives the same project")
        check(again.stdout == f"{d / 'layers2' / 'vq-retro-project.json'}  3 layers: Attack, Body, Tail\n",
              f"layers summary: {again.stdout!r}")
        japanese = run(cli, "design", "--traits", traits, "--layers", "--seed", "7", "--lang", "ja", "--json", "-o",
                       str(d / "layers-ja"))
        check([l["name"] for l in json.loads(japanese.stdout)["layers"]] == ["立ち上がり", "音の芯", "余韻"],
              f"Japanese layer names: {japanese.stdout[:300]}")
        reopened = run(cli, "project-check", str(project), "--seed", "1")
        check(reopened.returncode == 0 and [l["patch"]["n"] for l in json.loads(reopened.stdout)["layers"]] ==
              [l["patch"]["n"] for l in saved["layers"]], f"project-check: {reopened.stderr}")
        mixed = run(cli, "mix", str(project), "-o", str(d / "layers.wav"))
        check(mixed.returncode == 0, f"mix of the designed layers: {mixed.stderr}")
        with wave.open(str(d / "layers.wav")) as w:
            check(w.getnchannels() == 2 and w.getnframes() > 0, "designed layers mix in stereo")
        bad = run(cli, "design", "--traits", "character=loud", "-o", str(d / "x"))
        check(bad.returncode == 2 and "character" in bad.stderr, f"bad traits: {bad.stderr}")

        # The interface set and its archive.
        r = run(cli, "uiset", "--traits", traits, "--seed", "40", "--normalize", "-o", str(d / "set"), "--zip", "--json")
        check(r.returncode == 0, f"uiset: {r.stderr}")
        out = json.loads(r.stdout)
        # Without --json: each written file with its cue's name, the notes on standard error.
        brief = run(cli, "uiset", "--traits", traits, "--seed", "40", "--normalize", "-o", str(d / "set-brief"), "--zip")
        check(brief.stdout.splitlines() == [f"{d / 'set-brief'}/vq-ui-{k}.wav  {m['description']}"
                                            for k, m in zip(MEMBERS, out["members"])] +
              [f"{d / 'set-brief'}/Vantorel_UI_SFX_Set.zip"], f"uiset summary: {brief.stdout!r}")
        check(brief.stderr.splitlines()[-1] == "Highest peak in set: -1.00 dBFS", f"uiset notes: {brief.stderr!r}")
        check([m["id"] for m in out["members"]] == [f"{40 + i:08x}" for i in range(1, 9)], "member seeds S+1..S+8")
        check(out["peak"] == "Highest peak in set: -1.00 dBFS", out["peak"])
        peak = max(read_wav_peak(d / "set" / f"vq-ui-{k}.wav") for k in MEMBERS)
        check(abs(20 * math.log10(peak) + 1) < 0.01, f"normalised peak {peak}")
        archive = d / "set" / "Vantorel_UI_SFX_Set.zip"
        t = subprocess.run(["unzip", "-t", str(archive)], capture_output=True, text=True)
        check(t.returncode == 0 and "No errors detected" in t.stdout, f"unzip -t: {t.stdout}")
        with zipfile.ZipFile(archive) as z:
            check(z.testzip() is None, "zipfile testzip")
            check(z.namelist() == [f"vq-ui-{k}.wav" for k in MEMBERS], f"names {z.namelist()}")
            for info in z.infolist():
                check(info.date_time == (1980, 1, 1, 0, 0, 0) and info.compress_type == zipfile.ZIP_STORED, f"{info}")
                check(z.read(info) == (d / "set" / info.filename).read_bytes(), f"{info.filename} differs from its single file")
        seven = shutil.which("7z") or shutil.which("7zz")
        if seven:
            t = subprocess.run([seven, "t", str(archive)], capture_output=True, text=True)
            check(t.returncode == 0 and "Everything is Ok" in t.stdout, f"7z t: {t.stdout}")
            t = subprocess.run([seven, "l", "-slt", str(archive)], capture_output=True, text=True)
            check(t.stdout.count("Modified = 1980-01-01 00:00:00") == 8, f"7z dates: {t.stdout}")
        else:
            failures.append("7-Zip is not installed (Debian package 7zip)")

        # From a recipe: any kept sound's recipe builds the set; seeds S..S+7.
        recipe = d / "design1" / "design-B.json"
        r = run(cli, "uiset", str(recipe), "--seed", "3", "--rate", "44100", "--depth", "16", "--level", "120",
                "-o", str(d / "set2"), "--json")
        check(r.returncode == 0, f"uiset recipe: {r.stderr}")
        out = json.loads(r.stdout)
        check([m["id"] for m in out["members"]] == [f"{3 + i:08x}" for i in range(8)], "member seeds S..S+7")
        check("Shared gain limited to" in r.stderr, f"limit message: {r.stderr}")
        with wave.open(str(d / "set2" / "vq-ui-confirm.wav")) as w:
            check(w.getframerate() == 44100 and w.getsampwidth() == 2, "uiset export setting")
        check(not (d / "set2" / "Vantorel_UI_SFX_Set.zip").exists(), "no zip without --zip")

        # From a project: its mix as mix M; the members are stereo mixes of the arrangement, the
        # same whatever the seeds, which serve only as ids.
        r = run(cli, "uiset", str(project), "--seed", "20", "--normalize", "-o", str(d / "set3"), "--json")
        check(r.returncode == 0, f"uiset project: {r.stderr}")
        out = json.loads(r.stdout)
        check([m["id"] for m in out["members"]] == [f"{20 + i:x}" for i in range(8)], "mix member ids S..S+7")
        check([m["role"] for m in out["members"]] == MEMBERS, "mix member roles")
        check(all(len(m["familyMix"]["layers"]) == 3 for m in out["members"]), "each member's settings")
        check("Mix M: 3 layers used to generate 8 stereo sounds." in r.stderr, f"mix message: {r.stderr}")
        check(out["peak"] == "Highest peak in set: -1.00 dBFS", out["peak"])
        for k in MEMBERS:
            with wave.open(str(d / "set3" / f"vq-ui-{k}.wav")) as w:
                check(w.getnchannels() == 2, f"{k} is stereo")
        other = run(cli, "uiset", str(project), "--seed", "90", "--normalize", "-o", str(d / "set4"))
        check(all((d / "set3" / f"vq-ui-{k}.wav").read_bytes() == (d / "set4" / f"vq-ui-{k}.wav").read_bytes()
                  for k in MEMBERS), "mix members do not depend on the seed")
        silent = dict(saved, layers=[dict(l, mute=True) for l in saved["layers"]])
        (d / "silent.json").write_text(json.dumps(silent))
        r = run(cli, "uiset", str(d / "silent.json"), "-o", str(d / "set5"))
        check(r.returncode == 2 and "Nothing is audible in this mix." in r.stderr, f"silent mix: {r.stderr}")
        r = run(cli, "uiset", str(d / "silent.json"), "--lang", "ja", "-o", str(d / "set5"))
        check(r.returncode == 2 and "聴こえるミックスがありません。" in r.stderr, f"silent mix, ja: {r.stderr}")
        r = run(cli, "uiset", str(project), "--seed", "20", "--lang", "ja", "-o", str(d / "set6"))
        check("ミックス Mの3層を引き継ぎ、ステレオの8音を作りました。" in r.stderr, f"mix message, ja: {r.stderr}")

    if failures:
        print("\n".join(failures))
        sys.exit(1)
    print("reference commands: ok")


if __name__ == "__main__":
    main()
