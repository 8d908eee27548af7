// The Python face of the library: JSON text in, NumPy float32 arrays and WAV bytes out.
// Failures become ValueError with the library's message.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "plinkwell/plinkwell.hpp"

namespace py = pybind11;

namespace {

// Unwraps a library result for the Python boundary: an error becomes a py::value_error, which
// pybind11 raises as ValueError. Taking the result by value lets the payload be moved out, so a
// long sample buffer is not copied on the way.
template <class T>
T take(plinkwell::Expected<T> result) {
  if (!result) throw py::value_error(result.error());
  return std::move(result).value();
}

// Hands the samples to NumPy without copying them. The vector moves to the heap, the array points
// at its data, and the capsule passed as the array's base deletes the vector once nothing refers
// to that base. Without the base argument pybind11 would copy the data instead.
py::array_t<float> toArray(std::vector<float> samples) {
  auto* owned = new std::vector<float>(std::move(samples));
  py::capsule free(owned, [](void* p) { delete static_cast<std::vector<float>*>(p); });
  return py::array_t<float>({static_cast<py::ssize_t>(owned->size())}, owned->data(), free);
}

// The view points into the memory of the caller's argument, which stays referenced for the whole
// call, so the text remains readable while the GIL is released.
py::array_t<float> render(std::string_view recipeJson) {
  std::vector<float> samples;
  {
    // Other Python threads run during the render. No Python object may be touched until this scope
    // ends, which is why the samples leave it as a plain vector and become an array afterwards.
    py::gil_scoped_release unlocked;
    auto rendered = plinkwell::render(recipeJson);
    if (rendered)
      samples = std::move(rendered).value();
    else {
      // Takes the GIL back before the Python-facing exception is built. Unwinding destroys
      // `locked` before `unlocked`, so the release and acquire pairs stay nested.
      py::gil_scoped_acquire locked;
      throw py::value_error(rendered.error());
    }
  }
  return toArray(std::move(samples));
}

py::array_t<float> mix(std::string_view projectJson, std::optional<double> level, bool normalize,
                       std::optional<double> loudness) {
  // Both tests on `level` ask whether it was given, not whether it is nonzero: level=0.0 together
  // with normalize=True is refused too.
  if (level && normalize) throw py::value_error("give level or normalize, not both");
  if (loudness && (level || normalize)) throw py::value_error("give loudness alone, or one of level and normalize");
  // A placeholder so that the result outlives the GIL-free block; each of the three branches below
  // replaces it.
  plinkwell::Expected<plinkwell::Audio> mixed = plinkwell::Expected<plinkwell::Audio>::failure("");
  {
    // Errors are stored in `mixed` rather than thrown here, so the only throw for a failed mix is
    // in take(), after the GIL is held again.
    py::gil_scoped_release unlocked;
    auto project = plinkwell::Project::fromJson(projectJson);
    if (!project)
      mixed = plinkwell::Expected<plinkwell::Audio>::failure(project.error());
    else if (level || normalize || loudness)
      mixed = plinkwell::renderMix(*project, plinkwell::MixFinish{level.value_or(0), normalize, loudness});
    else
      mixed = plinkwell::renderMix(*project);
  }
  // An explicit level of 0 goes through MixFinish like any other level, while a call with no
  // option gets the plain mix. Both arrive here as the same Expected type.
  plinkwell::Audio audio = take(std::move(mixed));
  // Mono keeps its buffer and has shape (frames,). Stereo has two separate channel vectors, so it
  // needs a new array and an interleaving copy.
  if (!audio.stereo) return toArray(std::move(audio.left));
  py::array_t<float> out({static_cast<py::ssize_t>(audio.frames()), py::ssize_t{2}});
  // The dimension count is checked once here; the element writes in the loop then skip bounds
  // checks.
  auto view = out.mutable_unchecked<2>();
  for (size_t i = 0; i < audio.frames(); ++i) {
    view(i, 0) = audio.left[i];
    view(i, 1) = audio.right[i];
  }
  return out;
}

/// The loudness figures of samples shaped as wav_bytes takes them: (frames,) mono, or
/// (frames, 1) or (frames, 2).
py::dict loudnessOf(py::array_t<float, py::array::c_style | py::array::forcecast> samples) {
  // forcecast with c_style means that float64, integer or strided input arrives as contiguous
  // float32, which the pointer range below relies on.
  plinkwell::Audio audio;
  if (samples.ndim() == 1) {
    audio.left.assign(samples.data(), samples.data() + samples.shape(0));
  } else if (samples.ndim() == 2 && (samples.shape(1) == 1 || samples.shape(1) == 2)) {
    // A (frames, 1) array is treated as mono and leaves `right` empty, the same as a (frames,)
    // one.
    audio.stereo = samples.shape(1) == 2;
    const auto view = samples.unchecked<2>();
    for (py::ssize_t i = 0; i < samples.shape(0); ++i) {
      audio.left.push_back(view(i, 0));
      if (audio.stereo) audio.right.push_back(view(i, 1));
    }
  } else {
    throw py::value_error("samples: expected shape (frames,), (frames, 1) or (frames, 2)");
  }
  plinkwell::Loudness f;
  {
    // By now the samples are copied into `audio`, so the measurement reads no NumPy memory while
    // other Python threads may be writing to it.
    py::gil_scoped_release unlocked;
    f = plinkwell::loudness(audio);
  }
  py::dict out;
  out["integrated_lufs"] = f.integratedLufs;
  out["momentary_max_lufs"] = f.momentaryMaxLufs;
  out["short_term_max_lufs"] = f.shortTermMaxLufs;
  out["true_peak_dbtp"] = f.truePeakDbtp;
  out["sample_peak_dbfs"] = f.samplePeakDbfs;
  out["range_lu"] = f.rangeLu;
  out["padded"] = f.padded;
  return out;
}

py::bytes wavBytes(py::array_t<float, py::array::c_style | py::array::forcecast> samples, int rate, int depth,
                   double scale) {
  plinkwell::Audio audio;
  if (samples.ndim() == 1) {
    audio.left.assign(samples.data(), samples.data() + samples.shape(0));
  } else if (samples.ndim() == 2 && (samples.shape(1) == 1 || samples.shape(1) == 2)) {
    audio.stereo = samples.shape(1) == 2;
    const py::ssize_t frames = samples.shape(0);
    audio.left.resize(static_cast<size_t>(frames));
    if (audio.stereo) audio.right.resize(static_cast<size_t>(frames));
    const float* data = samples.data();
    // Walks the contiguous row-major data directly, stepping by the column count: frame 3 of a
    // stereo array reads elements 6 and 7, while frame 3 of a (frames, 1) array reads element 3.
    for (py::ssize_t i = 0; i < frames; ++i) {
      audio.left[i] = data[i * samples.shape(1)];
      if (audio.stereo) audio.right[i] = data[i * 2 + 1];
    }
  } else {
    throw py::value_error("samples: expected shape (frames,) or (frames, 1 or 2)");
  }
  std::vector<uint8_t> bytes = take(plinkwell::encodeWav(audio, plinkwell::WavSettings{rate, depth}, scale));
  // py::bytes copies the buffer, so the local vector may go at the end of the call.
  return py::bytes(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string generate(const std::string& kind, const std::string& voice, uint32_t seed, std::optional<int> pattern,
                     double pitch, double length) {
  // Filled by position, so the order here has to follow the field order of RecipeRequest. An
  // omitted pattern stays an empty optional instead of turning into a number.
  plinkwell::RecipeRequest request{kind, voice, pattern, seed, pitch, length};
  return take(plinkwell::generateRecipe(request)).toJson();
}

// One body serves recipes and projects: Record supplies the fromJson that fills `warnings`. The
// parsed value is dropped, but take() still matters because it raises for refused text; in that
// case no warnings are returned.
template <class Record>
std::vector<std::string> check(std::string_view json) {
  std::vector<std::string> warnings;
  take(Record::fromJson(json, warnings));
  return warnings;
}

}  // namespace

// The module name has to match the file name of the built extension, or Python cannot find its
// init function.
PYBIND11_MODULE(_plinkwell, m) {
  m.doc() = "Plinkwell sound core: renders retro-game sound recipes to 48 kHz float samples.";
  m.attr("SAMPLE_RATE") = plinkwell::sampleRate;
  const plinkwell::Version v = plinkwell::version();
  m.attr("__version__") = v.text;
  m.attr("RECIPE_FORMAT") = v.recipeFormat;
  m.attr("SOUND_VERSION") = v.sound;
  m.def("render", &render, py::arg("recipe_json"),
        "Renders recipe JSON text to a float32 array of mono samples at 48000 Hz.");
  m.def("loudness", &loudnessOf, py::arg("samples"),
        "EBU R128 figures of 48000 Hz samples as a dict (integrated_lufs, momentary_max_lufs, "
        "short_term_max_lufs, true_peak_dbtp, sample_peak_dbfs, range_lu, padded); a mono sound counts "
        "as played from both speakers; levels without value are -inf.");
  // Arguments after kw_only must be named by the caller, so mix(text, -3.0) is a TypeError rather
  // than a level.
  m.def("mix", &mix, py::arg("project_json"), py::kw_only(), py::arg("level") = py::none(),
        py::arg("normalize") = false, py::arg("loudness") = py::none(),
        "Mixes a project file's layers: float32 array of shape (frames,) for a mono project or\n"
        "(frames, 2) for a stereo one. level (dB), normalize=True or loudness (LUFS, the true peak\n"
        "held at -1 dBTP) applies Finish's level.");
  m.def("wav_bytes", &wavBytes, py::arg("samples"), py::arg("rate") = 48000, py::arg("depth") = 24,
        py::arg("scale") = 1.0,
        "WAV file bytes of 48000 Hz samples at an export rate and depth. PCM depths (8, 16, 24) clamp\n"
        "samples to -1..1 and write NaN as 0; depth 32 writes float values as they are.");
  // The py::arg names attach by position, so their order must stay that of generate()'s
  // parameters; seed comes before pattern in both.
  m.def("generate", &generate, py::arg("kind"), py::arg("voice"), py::arg("seed"), py::arg("pattern") = py::none(),
        py::arg("pitch") = 0.0, py::arg("length") = 100.0,
        "A new recipe's JSON text: purpose, voice, seed and optionally a pattern 1..12.");
  m.def("purposes", &plinkwell::purposeKeys, "The 30 purpose keys in table order.");
  m.def("voices", &plinkwell::voiceKeys, "The 30 voice keys in table order.");
  m.def("patterns", &plinkwell::patternNames, py::arg("kind"),
        "The English names of a purpose's 12 patterns, pattern 1 first; empty for an unknown purpose.");
  m.def("check_recipe", &check<plinkwell::Recipe>, py::arg("recipe_json"),
        "Reads recipe JSON as render() does, without rendering: the list of what the reader did not\n"
        "take as given (unknown members, members given twice, clamped numbers), one text each naming\n"
        "its field; empty for a clean recipe. Raises ValueError when render() would.");
  m.def("check_project", &check<plinkwell::Project>, py::arg("project_json"),
        "Reads project JSON as mix() does, without mixing: the list of what the reader dropped,\n"
        "clamped or replaced, one text each naming its field. Raises ValueError when mix() would.");
}
