"""The Python module against the real CLI, Python's wave reader and the JSON Schemas."""
import io
import json
import os
import subprocess
import sys
import wave
from pathlib import Path

import jsonschema
import numpy as np
import pytest

import plinkwell

SOURCE = Path(os.environ.get("PLINKWELL_SOURCE_DIR", Path(__file__).resolve().parents[2]))
CLI = os.environ.get("PLINKWELL_CLI", "")
RECIPE_SCHEMA = json.loads((SOURCE / "docs/recipe.schema.json").read_text())
PROJECT_SCHEMA = json.loads((SOURCE / "docs/project.schema.json").read_text())
COIN = (SOURCE / "tests/library/consumer/coin.json").read_text()


def validator(schema):
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema)


def test_render_gives_normalised_float32_samples_matching_the_cli(tmp_path):
    samples = plinkwell.render(COIN)
    assert samples.dtype == np.float32 and samples.shape == (11040,)
    assert abs(np.abs(samples).max() - 0.73) < 1e-6
    assert samples[0] == 0 and samples[-1] == 0
    assert CLI, "plinkwell-cli was not built (PLINKWELL_CLI is OFF)"
    raw = tmp_path / "coin.raw"
    subprocess.run([CLI, "render", str(SOURCE / "tests/library/consumer/coin.json"), "-o", str(raw), "--raw"],
                   check=True)
    assert raw.read_bytes() == samples.tobytes()


@pytest.mark.parametrize("rate,depth", [(44100, 16), (8000, 8), (96000, 24), (48000, 32)])
def test_wav_bytes_read_back_with_pythons_wave_reader(rate, depth):
    samples = plinkwell.render(COIN)
    data = plinkwell.wav_bytes(samples, rate=rate, depth=depth)
    if depth == 32:  # the wave module reads integer PCM only
        assert data[:4] == b"RIFF" and int.from_bytes(data[20:22], "little") == 3
        return
    with wave.open(io.BytesIO(data)) as w:
        assert (w.getnchannels(), w.getframerate(), w.getsampwidth()) == (1, rate, depth // 8)
        assert w.getnframes() == round(11040 * rate / 48000)


def test_stereo_wav_from_a_two_column_array():
    frames = np.stack([np.full(480, 0.5, np.float32), np.full(480, -0.5, np.float32)], axis=1)
    with wave.open(io.BytesIO(plinkwell.wav_bytes(frames, rate=48000, depth=16))) as w:
        assert w.getnchannels() == 2 and w.getnframes() == 480
        pcm = np.frombuffer(w.readframes(480), "<i2").reshape(480, 2)
    assert (pcm[:, 0] == 16384).all() and (pcm[:, 1] == -16383).all()


@pytest.mark.parametrize("call,message", [
    (lambda: plinkwell.render("{"), "recipe: not valid JSON"),
    (lambda: plinkwell.render('{"kind":"moon"}'), 'kind: unknown purpose "moon"'),
    (lambda: plinkwell.generate("jump", "kazoo", 1), 'voice: unknown voice "kazoo"'),
    (lambda: plinkwell.generate("jump", "pulse", 1, pattern=13), "pattern: expected 1 to 12"),
    (lambda: plinkwell.wav_bytes(np.zeros(4, np.float32), rate=12345), ""),
    (lambda: plinkwell.wav_bytes(np.zeros((4, 3), np.float32)), "samples: expected shape"),
])
def test_bad_input_raises_value_error_with_the_message(call, message):
    with pytest.raises(ValueError, match=message.replace("(", r"\(")):
        call()


def generated_recipes():
    voices = plinkwell.voices()
    for i, kind in enumerate(plinkwell.purposes()):
        for pattern in [None, *range(1, 13)]:
            yield plinkwell.generate(kind, voices[(i + (pattern or 0)) % 30], i * 7919 + (pattern or 0), pattern)


def test_every_generated_recipe_matches_the_recipe_schema():
    check = validator(RECIPE_SCHEMA)
    count = 0
    for text in generated_recipes():
        check.validate(json.loads(text))
        count += 1
    assert count == 30 * 13


def test_recipes_the_cli_writes_match_the_recipe_schema(tmp_path):
    assert CLI, "plinkwell-cli was not built (PLINKWELL_CLI is OFF)"
    check = validator(RECIPE_SCHEMA)
    subprocess.run([CLI, "generate", "--count", "4", "-o", str(tmp_path / "sets")], check=True, capture_output=True)
    files = sorted((tmp_path / "sets").glob("*.json"))
    assert len(files) == 12
    texts = [("words", "beep beep", "en"), ("words", "ピコーン", "ja"), ("sentence", "beep, then boom", "en"),
             ("mood", "calm", "en"), ("mood", "怖い", "ja")]
    for i, (command, text, lang) in enumerate(texts):
        out = tmp_path / f"text{i}"
        result = subprocess.run([CLI, command, text, "--lang", lang, "--seed", str(i), "-o", str(out)],
                                capture_output=True)
        if result.returncode == 0:
            files += sorted(out.glob("*.json"))
    assert len(files) == 12 + 3 * len(texts)
    for f in files:
        check.validate(json.loads(f.read_text()))
    for index in range(3):
        for bold in [[], ["--bold"]]:
            varied = subprocess.run([CLI, "vary", str(SOURCE / "tests/library/consumer/coin.json"), "--amount", "80",
                                     "--seed", str(index + 9), "--index", str(index), *bold],
                                    check=True, capture_output=True, text=True).stdout
            check.validate(json.loads(varied))


@pytest.mark.parametrize("change", [
    {"kind": "moon"}, {"voice": "kazoo"}, {"n": 0}, {"n": 1.5}, {"seed": -1}, {"events": []},
    {"flavor": {"edge": 0.5}}, {"events": [{"start": 0, "end": 1, "from": 0, "to": 0, "level": 1, "curve": 0}]},
])
def test_the_schema_refuses_what_the_reader_refuses(change):
    recipe = {**json.loads(COIN), **change}
    with pytest.raises(jsonschema.ValidationError):
        validator(RECIPE_SCHEMA).validate(recipe)
    with pytest.raises(ValueError):
        plinkwell.render(json.dumps(recipe))


def test_a_project_of_generated_layers_matches_the_project_schema():
    layers = [{"id": f"l{i}", "name": "Layer", "patch": json.loads(text), "offset": 10 * i, "db": -6, "pan": 0,
               "mute": False, "solo": False, "lock": False}
              for i, text in enumerate(list(generated_recipes())[:12:3])]
    project = {"app": "vq-plinkwell", "version": 1, "layers": layers, "gain": 0, "format": "stereo"}
    validator(PROJECT_SCHEMA).validate(project)
    for bad in [{"version": 2}, {"layers": layers * 4}, {"format": "Mono"}]:
        with pytest.raises(jsonschema.ValidationError):
            validator(PROJECT_SCHEMA).validate({**project, **bad})
    mixed = plinkwell.mix(json.dumps(project))
    assert mixed.dtype == np.float32 and mixed.ndim == 2 and mixed.shape[1] == 2


PROJECTS = SOURCE / "tests/library/projects"


def cli_mix_raw(tmp_path, project, *flags):
    raw = tmp_path / "mix.raw"
    subprocess.run([CLI, "mix", str(project), "-o", str(raw), "--raw", *flags], check=True, capture_output=True)
    return raw.read_bytes()


@pytest.mark.parametrize("name,channels", [("stereo.json", 2), ("mono.json", 1)])
def test_mix_gives_the_clis_raw_frames(tmp_path, name, channels):
    text = (PROJECTS / name).read_text()
    mixed = plinkwell.mix(text)
    assert mixed.dtype == np.float32 and mixed.shape[1:] == ((2,) if channels == 2 else ())
    assert CLI, "plinkwell-cli was not built (PLINKWELL_CLI is OFF)"
    assert mixed.tobytes() == cli_mix_raw(tmp_path, PROJECTS / name)
    for kwargs, flags in [({"level": 4.25}, ["--level", "4.25"]), ({"normalize": True}, ["--normalize"])]:
        assert plinkwell.mix(text, **kwargs).tobytes() == cli_mix_raw(tmp_path, PROJECTS / name, "--finish", *flags)
    data = plinkwell.wav_bytes(mixed, rate=44100, depth=16)
    subprocess.run([CLI, "mix", str(PROJECTS / name), "-o", str(tmp_path / "mix.wav"), "--rate", "44100", "--depth",
                    "16"], check=True)
    assert data == (tmp_path / "mix.wav").read_bytes()
    with wave.open(io.BytesIO(data)) as w:
        assert w.getnchannels() == channels and w.getnframes() == round(len(mixed) * 44100 / 48000)


@pytest.mark.parametrize("text,reason", [
    ('{"app":"vq-plinkwell","version":2,"layers":[],"gain":0,"format":"stereo"}', "Unsupported project format."),
    ('{"app":"vq-plinkwell","version":1,"layers":[{"patch":{"kind":"moon"}}]}', "Invalid layer data."),
    ("[" * 40 + "]" * 40, "The JSON text is nested too deeply."),
])
def test_a_refused_project_raises_the_studios_line(tmp_path, text, reason):
    with pytest.raises(ValueError) as refused:
        plinkwell.mix(text)
    assert str(refused.value) == "Could not open the project. " + reason
    with pytest.raises(ValueError, match="Nothing is audible in this mix"):
        plinkwell.mix('{"app":"vq-plinkwell","version":1,"layers":[],"gain":0,"format":"mono"}', level=0)
    with pytest.raises(ValueError, match="not both"):
        plinkwell.mix((PROJECTS / "mono.json").read_text(), level=1, normalize=True)
    assert CLI, "plinkwell-cli was not built (PLINKWELL_CLI is OFF)"
    path = tmp_path / "refused.json"
    path.write_text(text)
    result = subprocess.run([CLI, "mix", str(path), "--lang", "en", "--raw", "-o", str(tmp_path / "x.raw")],
                            capture_output=True, text=True)
    assert result.returncode == 2 and result.stderr == str(refused.value) + "\n"


def lenient_project():
    """A file the reader opens but the writer never writes as it stands: values out of range,
    missing members, a name that is no text and an automatic role."""
    coin = json.loads(COIN)
    del coin["fx"]["echo"]
    layers = [{"name": 7, "patch": coin, "offset": 9999.6, "db": -100, "pan": 250, "mute": 1, "solo": "yes"},
              {"id": "x", "name": "Lead", "patch": json.loads(plinkwell.generate("jump", "saw", 5)), "offset": -3,
               "db": 40, "pan": -101.5, "autoRole": {"role": "body", "ordinal": 2}},
              {"name": "", "patch": json.loads(plinkwell.generate("boom", "noise", 6, pattern=3))}]
    return {"app": "vq-plinkwell", "version": 1, "layers": layers, "gain": 99, "format": "mono"}


def test_projects_the_cli_writes_match_the_project_schema(tmp_path):
    assert CLI, "plinkwell-cli was not built (PLINKWELL_CLI is OFF)"
    check = validator(PROJECT_SCHEMA)
    (tmp_path / "lenient.json").write_text(json.dumps(lenient_project()))
    files = [*sorted(PROJECTS.glob("*.json")), *sorted((SOURCE / "cli/tests/projects").glob("*.json")),
             SOURCE / "fuzz/corpus/project/minimal.json", SOURCE / "fuzz/corpus/project/empty.json",
             tmp_path / "lenient.json"]
    for path in files:
        for lang in ["en", "ja"]:
            written = subprocess.run([CLI, "project-check", str(path), "--lang", lang, "--seed", "3"], check=True,
                                     capture_output=True, text=True).stdout
            project = json.loads(written)
            check.validate(project)
            assert list(project) == ["app", "version", "layers", "gain", "format"]
            assert written == json.dumps(project, indent=2, ensure_ascii=False)
            # What the writer wrote reads back to the same file.
            again = tmp_path / "again.json"
            again.write_text(written)
            assert subprocess.run([CLI, "project-check", str(again), "--lang", lang, "--seed", "3"], check=True,
                                  capture_output=True, text=True).stdout == written


def test_example_renders_a_folder_of_recipes(tmp_path):
    (tmp_path / "coin.json").write_text(COIN)
    (tmp_path / "jump.json").write_text(plinkwell.generate("jump", "saw", 3))
    (tmp_path / "broken.json").write_text("{")
    (tmp_path / "stereo.json").write_text((PROJECTS / "stereo.json").read_text())
    result = subprocess.run([sys.executable, str(SOURCE / "python/examples/render_folder.py"), str(tmp_path),
                             "--rate", "22050", "--depth", "16"], capture_output=True, text=True)
    assert result.returncode == 1 and "broken.json: recipe: not valid JSON" in result.stderr
    for name, channels in [("coin", 1), ("jump", 1), ("stereo", 2)]:
        with wave.open(str(tmp_path / f"{name}.wav")) as w:
            assert w.getframerate() == 22050 and w.getnchannels() == channels
    assert not (tmp_path / "broken.wav").exists()


def test_check_recipe_lists_what_the_reader_ignored():
    assert plinkwell.check_recipe(COIN) == []
    loose = '{"n": 5, ' + COIN.strip()[1:-1] + ', "lfo": 1, "fx": {"filter": 1e9}}'
    assert plinkwell.check_recipe(loose) == [
        "n: given more than once; the last value is used",
        "fx: given more than once; the last value is used",
        "fx.filter: 1000000000 is outside 120 to 18000; 18000 is used",
        "lfo: unknown member, ignored",
    ]
    newer = {**json.loads(COIN), "format": 2}
    with pytest.raises(ValueError, match="recipe format 2 is newer than this reader knows"):
        plinkwell.check_recipe(json.dumps(newer))
    with pytest.raises(ValueError, match="recipe format 2 is newer"):
        plinkwell.render(json.dumps(newer))
    assert (plinkwell.render(json.dumps({**json.loads(COIN), "format": 1})) == plinkwell.render(COIN)).all()


def test_check_project_lists_what_the_reader_dropped():
    assert plinkwell.check_project((PROJECTS / "stereo.json").read_text()) == []
    warnings = plinkwell.check_project(json.dumps(lenient_project()))
    assert "layers[0].offset: 9999.6 is outside 0 to 5000; 5000 is used" in warnings
    assert "layers[1].autoRole: does not fit the name, ignored" in warnings
    assert "gain: 99 is outside -30 to 12; 12 is used" in warnings
    with pytest.raises(ValueError, match="Unsupported project format"):
        plinkwell.check_project("{}")


def test_pattern_names_are_twelve_per_purpose():
    for kind in plinkwell.purposes():
        names = plinkwell.patterns(kind)
        assert len(names) == 12 and all(names)
    assert plinkwell.patterns("moon") == []


def strict_commands(tmp_path, recipe, project):
    folder = tmp_path / f"{recipe.stem}-recipes"
    folder.mkdir(exist_ok=True)
    (folder / "one.json").write_text(recipe.read_text())
    return [
        (["render", str(recipe), "-o", str(tmp_path / "r.wav")], recipe),
        (["vary", str(recipe), "--amount", "50", "--seed", "1", "--index", "0"], recipe),
        (["render-all", str(folder), "-o", str(tmp_path / "all")], folder / "one.json"),
        (["uiset", str(recipe), "--seed", "1", "-o", str(tmp_path / "ui")], recipe),
        (["mix", str(project), "--lang", "en", "-o", str(tmp_path / "m.wav")], None),
        (["project-check", str(project), "--lang", "en", "--seed", "1"], None),
    ]


def test_strict_commands_refuse_what_the_reader_would_ignore(tmp_path):
    assert CLI, "plinkwell-cli was not built (PLINKWELL_CLI is OFF)"
    clean_recipe, loose_recipe = tmp_path / "clean.json", tmp_path / "loose.json"
    clean_recipe.write_text(COIN)
    loose_recipe.write_text('{"lfo": 1, "n": 5,' + COIN.strip()[1:])
    clean_project, loose_project = tmp_path / "clean-project.json", tmp_path / "loose-project.json"
    clean_project.write_text((PROJECTS / "mono.json").read_text())
    loose_project.write_text(json.dumps({**json.loads(clean_project.read_text()), "gain": 40}))
    for (clean, _), (loose, shown) in zip(strict_commands(tmp_path, clean_recipe, clean_project),
                                          strict_commands(tmp_path, loose_recipe, loose_project)):
        for args in [clean, clean + ["--strict"], loose]:
            result = subprocess.run([CLI, *args], capture_output=True, text=True)
            assert result.returncode == 0 and "warning" not in result.stderr, (args, result.stderr)
        result = subprocess.run([CLI, *loose, "--strict"], capture_output=True, text=True)
        assert result.returncode == 2, loose
        if shown:  # a recipe's refusal names its file, as every other refusal of it does
            expected = (f'plinkwell-cli: "{shown}": n: given more than once; the last value is used (and 1 more); '
                        "--strict refuses this\n")
        else:
            expected = "Could not open the project. gain: 40 is outside -30 to 12; 12 is used; --strict refuses this\n"
        assert result.stderr == expected, loose


def test_loudness_figures_and_finishs_loudness_level(tmp_path):
    recipe = (SOURCE / "tests/library/consumer/coin.json").read_text()
    figures = plinkwell.loudness(plinkwell.render(recipe))
    wav = tmp_path / "coin.wav"
    subprocess.run([CLI, "render", str(SOURCE / "tests/library/consumer/coin.json"), "-o", str(wav), "--depth", "32"],
                   check=True, capture_output=True)
    measured = json.loads(subprocess.run([CLI, "loudness", str(wav)], check=True, capture_output=True, text=True).stdout)
    for ours, theirs in [("integrated_lufs", "integratedLufs"), ("true_peak_dbtp", "truePeakDbtp"), ("padded", "padded")]:
        assert round(figures[ours], 2) == measured[theirs] if ours != "padded" else figures[ours] == measured[theirs]
    text = (PROJECTS / "stereo.json").read_text()
    finished = plinkwell.mix(text, loudness=-23)
    assert finished.tobytes() == cli_mix_raw(tmp_path, PROJECTS / "stereo.json", "--finish", "--loudness", "-23")
    assert plinkwell.loudness(finished)["true_peak_dbtp"] <= -1 + 1e-9
    with pytest.raises(ValueError, match="loudness alone"):
        plinkwell.mix(text, loudness=-23, normalize=True)
    with pytest.raises(ValueError, match="shape"):
        plinkwell.loudness(np.zeros((4, 3), dtype=np.float32))
