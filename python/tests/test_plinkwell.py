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
    if not CLI:
        pytest.skip("plinkwell-cli was not built")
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
    if not CLI:
        pytest.skip("plinkwell-cli was not built")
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
    try:
        mixed = plinkwell.mix(json.dumps(project))
    except ValueError as e:
        assert str(e) == "project mixing is not built into this library"
    else:
        assert mixed.dtype == np.float32 and mixed.ndim == 2 and mixed.shape[1] == 2


def test_example_renders_a_folder_of_recipes(tmp_path):
    (tmp_path / "coin.json").write_text(COIN)
    (tmp_path / "jump.json").write_text(plinkwell.generate("jump", "saw", 3))
    (tmp_path / "broken.json").write_text("{")
    result = subprocess.run([sys.executable, str(SOURCE / "python/examples/render_folder.py"), str(tmp_path),
                             "--rate", "22050", "--depth", "16"], capture_output=True, text=True)
    assert result.returncode == 1 and "broken.json: recipe: not valid JSON" in result.stderr
    for name in ["coin", "jump"]:
        with wave.open(str(tmp_path / f"{name}.wav")) as w:
            assert w.getframerate() == 22050
    assert not (tmp_path / "broken.wav").exists()
