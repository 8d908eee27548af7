"""Plinkwell sound core: render the recipes and projects the studio saves.

    import plinkwell
    samples = plinkwell.render(open("jump.json").read())   # float32, 48000 Hz, mono
    open("jump.wav", "wb").write(plinkwell.wav_bytes(samples, rate=44100, depth=16))
    frames = plinkwell.mix(open("vq-retro-project.json").read())  # (frames, 2) or (frames,)
    plinkwell.loudness(samples)["integrated_lufs"]             # EBU R128 figures as a dict

Bad input raises ValueError with the library's message. check_recipe(text) and check_project(text)
list what the readers ignored or clamped, for callers that want to refuse such files.
"""
from ._plinkwell import (RECIPE_FORMAT, SAMPLE_RATE, SOUND_VERSION, __version__, check_project, check_recipe,
                         generate, loudness, mix, patterns, purposes, render, voices, wav_bytes)

__all__ = ["RECIPE_FORMAT", "SAMPLE_RATE", "SOUND_VERSION", "__version__", "check_project", "check_recipe", "generate",
           "loudness", "mix", "patterns", "purposes", "render", "voices", "wav_bytes"]
