// Projects through the public interface: the layer studio's reader, writer, mix and Finish.
#include "layers/project.h"

#include "engine/rng.h"
#include "layers/finish.h"
#include "layers/finish_loudness.h"
#include "layers/layer_messages.h"
#include "layers/mix.h"
#include "library/impl.h"

namespace plinkwell {
namespace {

// Ids only key the studio's render cache and tell layers apart in the file, so a fixed
// sequence serves and keeps reading a pure function of the text.
constexpr uint32_t layerIdSeed = 1;

// A mono mix keeps its samples in data rather than left, so the two cases move from different
// members; right stays empty for mono. Taking the mix by value lets the buffers move instead of
// being copied.
Audio audioOf(MixAudio mix) {
  Audio audio;
  audio.stereo = mix.stereo;
  if (mix.stereo) {
    audio.left = std::move(mix.left);
    audio.right = std::move(mix.right);
  } else {
    audio.left = std::move(mix.data);
  }
  return audio;
}

// Picks one of three levels in order of precedence: loudness target, then peak normalize, then
// plain gain.
Expected<MixAudio> finished(const Studio& studio, const MixFinish& finish) {
  MixAudio mix = renderMix(studio);
  const double peak = measureMixPeak(mix);
  // Written as !(peak > 0) so that a NaN peak is refused along with silence.
  if (studio.layers.empty() || !(peak > 0))
    return Expected<MixAudio>::failure(std::string(layerMessages::nothingAudible.en));
  if (finish.loudnessLufs) {
    // With a mix at -20 LUFS and -6 dBTP, a target of -14 gets +5 dB rather than +6, since the
    // ceiling is -1 dBTP. When changed is false, gainDb is not used and the mix passes through as
    // it is.
    const LoudnessLevel level = loudnessNormalizeLevel(mixLoudness(mix), *finish.loudnessLufs);
    return level.changed ? finishedMix(mix, level.gainDb) : mix;
  }
  const FinishLevel level = finish.normalize
                                ? changeFinishGain(peak, 0, normalizeRequest(peak), FinishAction::normalize)
                                : changeFinishGain(peak, 0, finish.gainDb, FinishAction::gain);
  return finishedMix(mix, level.gainDb);
}

Expected<Project> read(std::string_view text, std::vector<std::string>* warnings) {
  // The generator is created afresh inside the lambda for each read, so the same text gets the
  // same words; mutable lets it advance between draws.
  WordSource words = [r = rng(layerIdSeed)]() mutable { return static_cast<uint32_t>(r() * 4294967296.0); };
  Result<Studio> studio = readProject(text, Lang::en, words, nullptr, warnings);
  if (!studio) return Expected<Project>::failure(std::string(layerMessages::openFailed(Lang::en)) + studio.error());
  return Project(std::make_unique<Project::Impl>(Project::Impl{std::move(studio).value()}));
}

}  // namespace

Project::Project(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Copies the whole record, so the two projects share no state. It dereferences other.impl_, which
// the move operations keep non-null.
Project::Project(const Project& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
// A moved-from project keeps a valid (empty) record, so every member stays callable.
Project::Project(Project&& other) noexcept : impl_(std::exchange(other.impl_, std::make_unique<Impl>())) {}
// Assigns into the existing record instead of allocating a new one, which again needs impl_ to be
// non-null.
Project& Project::operator=(const Project& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}
// Swapping leaves the source holding this project's old record, so neither side ends up null, and
// moving a project onto itself changes nothing.
Project& Project::operator=(Project&& other) noexcept {
  std::swap(impl_, other.impl_);
  return *this;
}
Project::~Project() = default;

Expected<Project> Project::fromJson(std::string_view text) { return read(text, nullptr); }
Expected<Project> Project::fromJson(std::string_view text, std::vector<std::string>& warnings) {
  return read(text, &warnings);
}

std::string Project::toJson() const { return projectText(impl_->studio); }
size_t Project::layerCount() const { return impl_->studio.layers.size(); }
bool Project::stereo() const { return impl_->studio.stereo(); }

// The inner call is the overload taking a Studio. Without a finish there is no audibility check,
// so an empty or silent project is not refused here.
Audio renderMix(const Project& project) { return audioOf(renderMix(project.impl().studio)); }

Expected<Audio> renderMix(const Project& project, const MixFinish& finish) {
  Expected<MixAudio> mix = finished(project.impl().studio, finish);
  if (!mix) return Expected<Audio>::failure(mix.error());
  return audioOf(std::move(mix).value());
}

Expected<Audio> renderMix(std::string_view projectJson) {
  Expected<Project> project = Project::fromJson(projectJson);
  if (!project) return Expected<Audio>::failure(project.error());
  return renderMix(*project);
}

// Through encodeWav, so the resampling filters are built before the first encode here too.
Expected<std::vector<uint8_t>> renderMixWav(const Project& project, WavSettings settings, const MixFinish* finish) {
  // This path can fail only in encoding, while the one below can also fail because nothing is
  // audible.
  if (!finish) return encodeWav(renderMix(project), settings);
  Expected<Audio> mix = renderMix(project, *finish);
  if (!mix) return Expected<std::vector<uint8_t>>::failure(mix.error());
  return encodeWav(*mix, settings);
}

}  // namespace plinkwell
