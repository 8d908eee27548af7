#!/usr/bin/env python3
"""The Godot add-on in Godot 3's real editor under Xvfb: a fixture project with a recipe, a
layer project (with import options: 44100 Hz, Finish's normalise) and a broken file is opened
with the add-on enabled; the editor imports it, and a script run by Godot writes out what the
imported AudioStreamSample resources hold. Their samples must equal plinkwell-cli's WAV files
at the same settings, as Python's wave module reads them, and the broken file must be refused
with the add-on's message while the others still import.

    godot_import_test.py --cli build/cli/plinkwell-cli [--godot godot3]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

ADDON = Path(__file__).resolve().parent.parent / "addons" / "plinkwell"

PROJECT_GODOT = """config_version=4

[application]

config/name="plinkwell import test"

[editor_plugins]

enabled=PoolStringArray( "plinkwell" )
"""

# Import options are read from the .import file beside the source, as the editor's Import dock
# writes them.
MIX_IMPORT = """[remap]

importer="plinkwell.sound"
type="AudioStreamSample"

[deps]

source_file="res://sfx/mix.plinkwell"

[params]

rate=4
depth=1
loop=false
finish=1
finish_level_db=0.0
"""

DUMP = """extends SceneTree

func _init():
	for name in ["coin", "mix", "coin8"]:
		var stream = load("res://sfx/%s.plinkwell" % name)
		var out = File.new()
		out.open("res://%s.dump" % name, File.WRITE)
		if stream == null:
			out.store_string("missing")
		else:
			out.store_string(to_json({"rate": stream.mix_rate, "stereo": stream.stereo, "format": stream.format}))
			var data = File.new()
			data.open("res://%s.data" % name, File.WRITE)
			data.store_buffer(stream.data)
			data.close()
		out.close()
	quit()
"""


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=180, **kw)


def cli_wav(cli, args, folder, name):
    out = folder / f"{name}.wav"
    done = run([cli, *args, "-o", str(out)])
    if done.returncode != 0:
        raise SystemExit(f"plinkwell-cli {' '.join(args)}: {done.stderr}")
    with wave.open(str(out), "rb") as w:
        return w.getframerate(), w.getnchannels(), w.getsampwidth(), w.readframes(w.getnframes())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--godot", default="godot3")
    options = parser.parse_args()
    cli = str(Path(options.cli).resolve())
    failures = []

    with tempfile.TemporaryDirectory(prefix="plinkwell-godot-") as tmp:
        root = Path(tmp)
        project = root / "game"
        sfx = project / "sfx"
        sfx.mkdir(parents=True)
        shutil.copytree(ADDON, project / "addons" / "plinkwell")
        (project / "project.godot").write_text(PROJECT_GODOT)
        recipe = run([cli, "recipe", "coin", "--voice", "pluck", "--seed", "42"]).stdout
        (sfx / "coin.plinkwell").write_text(recipe)
        (sfx / "coin8.plinkwell").write_text(recipe)
        (sfx / "coin8.plinkwell.import").write_text(
            MIX_IMPORT.replace("mix.plinkwell", "coin8.plinkwell").replace("rate=4", "rate=2").replace("depth=1", "depth=0"))
        design = root / "design"
        made = run([cli, "design", "--traits", "character=impact,tail=long", "--layers", "--seed", "7", "-o", str(design)])
        if made.returncode != 0:
            raise SystemExit(made.stderr)
        shutil.copy(design / "vq-retro-project.json", sfx / "mix.plinkwell")
        (sfx / "mix.plinkwell.import").write_text(MIX_IMPORT)
        (sfx / "broken.plinkwell").write_text("{ not a recipe")
        (project / "dump.gd").write_text(DUMP)

        env = dict(os.environ, PLINKWELL_CLI=cli, HOME=str(root / "home"))
        editor = run(["xvfb-run", "-a", options.godot, "--path", str(project), "--editor", "--quit"], env=env)
        log = editor.stdout + editor.stderr
        dump = run(["xvfb-run", "-a", options.godot, "--path", str(project), "-s", "res://dump.gd"], env=env)

        expected = {
            "coin": cli_wav(cli, ["render", str(sfx / "coin.plinkwell"), "--rate", "48000", "--depth", "16"], root, "coin"),
            "coin8": cli_wav(cli, ["render", str(sfx / "coin.plinkwell"), "--rate", "22050", "--depth", "8"], root, "coin8"),
            "mix": cli_wav(cli, ["mix", str(sfx / "mix.plinkwell"), "--rate", "44100", "--depth", "16", "--finish", "--normalize"],
                           root, "mix"),
        }
        for name, (rate, channels, width, frames) in expected.items():
            described = project / f"{name}.dump"
            if not described.exists() or described.read_text() == "missing":
                failures.append(f"{name}: not imported\n{log}\n{dump.stdout}{dump.stderr}")
                continue
            meta = json.loads(described.read_text())
            if meta["rate"] != rate or meta["stereo"] != (channels == 2) or meta["format"] != (0 if width == 1 else 1):
                failures.append(f"{name}: imported as {meta}, the CLI wrote {rate} Hz, {channels} channels, {8 * width} bits")
            data = (project / f"{name}.data").read_bytes()
            if width == 1:
                frames = bytes((b + 128) % 256 for b in frames)  # Godot keeps 8-bit samples signed
            if data != frames:
                failures.append(f"{name}: {len(data)} bytes of samples differ from the CLI's {len(frames)}")
        if "Plinkwell: res://sfx/broken.plinkwell holds neither a recipe nor a layer project" not in log:
            failures.append(f"the broken file was not refused with the add-on's message:\n{log}")

    for failure in failures:
        print("FAIL:", failure)
    print(f"{3 + 1 - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
