// Projects through the public interface. Layer mixing lives in the layer studio's library;
// until this build links it, every project call reports so instead of guessing at a mix.
#include "library/impl.h"

namespace plinkwell {

struct Project::Impl {};

Project::Project(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Project::Project(const Project& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Project::Project(Project&& other) noexcept : impl_(std::exchange(other.impl_, std::make_unique<Impl>())) {}
Project& Project::operator=(const Project& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}
Project& Project::operator=(Project&& other) noexcept {
  std::swap(impl_, other.impl_);
  return *this;
}
Project::~Project() = default;

Expected<Project> Project::fromJson(std::string_view) {
  return Expected<Project>::failure(std::string(projectsNotBuiltMessage));
}
std::string Project::toJson() const { return {}; }
size_t Project::layerCount() const { return 0; }
bool Project::stereo() const { return true; }

Expected<Audio> renderMix(const Project&) { return Expected<Audio>::failure(std::string(projectsNotBuiltMessage)); }

Expected<Audio> renderMix(std::string_view projectJson) {
  Expected<Project> project = Project::fromJson(projectJson);
  if (!project) return Expected<Audio>::failure(project.error());
  return renderMix(*project);
}

}  // namespace plinkwell
