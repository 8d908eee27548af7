// Recipes through the public interface: reading, writing, rendering and generating.
#include <cmath>

#include "engine/classic_patch.h"
#include "engine/kinds.h"
#include "engine/pattern_bank.h"
#include "engine/recipes/recipe_json.h"
#include "engine/synth.h"
#include "engine/voices.h"
#include "library/impl.h"

namespace plinkwell {

// Takes the patch by value and moves it into a new Impl. The JSON readers and the generator below
// all build their Recipe through here, so each starts with a non-null impl_.
Recipe makeRecipe(Patch patch) { return Recipe(std::make_unique<Recipe::Impl>(Recipe::Impl{std::move(patch)})); }

Recipe::Recipe(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Copies the record, not the pointer, so changing one recipe cannot reach the other. Relies on
// other.impl_ being non-null, which both move operations preserve.
Recipe::Recipe(const Recipe& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
// A moved-from recipe keeps a valid (default) record, so every member stays callable.
Recipe::Recipe(Recipe&& other) noexcept : impl_(std::exchange(other.impl_, std::make_unique<Impl>())) {}
Recipe& Recipe::operator=(const Recipe& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}
// Swapping hands this recipe's old record to the source, so neither side is left with a null
// pointer. The old patch lives on until the source is destroyed or overwritten.
Recipe& Recipe::operator=(Recipe&& other) noexcept {
  std::swap(impl_, other.impl_);
  return *this;
}
// Defaulted here, where Impl is a complete type, because unique_ptr needs that to delete it.
Recipe::~Recipe() = default;

Expected<Recipe> Recipe::fromJson(std::string_view text) {
  Result<Patch> read = parseRecipe(text);
  if (!read) return Expected<Recipe>::failure(read.error());
  return makeRecipe(std::move(read).value());
}

Expected<Recipe> Recipe::fromJson(std::string_view text, std::vector<std::string>& warnings) {
  Result<Patch> read = parseRecipe(text, &warnings);
  if (!read) return Expected<Recipe>::failure(read.error());
  return makeRecipe(std::move(read).value());
}

std::string Recipe::toJson() const { return recipeToJson(impl_->patch).dump(2); }
std::string Recipe::kind() const { return impl_->patch.kind; }
std::string Recipe::voice() const { return impl_->patch.voice; }
uint32_t Recipe::seed() const { return impl_->patch.seed; }
int Recipe::lengthSamples() const { return impl_->patch.n; }

std::vector<float> render(const Recipe& recipe) { return synth(recipe.impl().patch); }

Expected<std::vector<float>> render(std::string_view recipeJson) {
  Expected<Recipe> recipe = Recipe::fromJson(recipeJson);
  if (!recipe) return Expected<std::vector<float>>::failure(recipe.error());
  return render(*recipe);
}

// The checks run in a fixed order and the first to fail decides the message: kind, voice, pattern,
// pitch, then length. No patch is made until all have passed.
Expected<Recipe> generateRecipe(const RecipeRequest& request) {
  using Failure = Expected<Recipe>;
  if (!findKind(request.kind)) return Failure::failure("kind: unknown purpose \"" + request.kind + "\"");
  if (voiceIndex(request.voice) < 0) return Failure::failure("voice: unknown voice \"" + request.voice + "\"");
  if (request.pattern && (*request.pattern < 1 || *request.pattern > 12))
    return Failure::failure("pattern: expected 1 to 12");
  // The finite test is needed because NaN compares false against both limits and would slip
  // through. The ends are allowed: 30 passes, 30.5 is refused.
  if (!std::isfinite(request.pitch) || request.pitch < -30 || request.pitch > 30)
    return Failure::failure("pitch: expected -30 to 30 semitones");
  if (!std::isfinite(request.lengthPercent) || request.lengthPercent < 50 || request.lengthPercent > 200)
    return Failure::failure("lengthPercent: expected 50 to 200");
  // Requests count patterns from 1 and the bank from 0, so pattern 12 becomes index 11.
  if (request.pattern)
    return makeRecipe(patternPatch(request.kind, request.voice, request.pitch, request.lengthPercent, request.seed,
                                   *request.pattern - 1));
  return makeRecipe(patch(request.kind, request.voice, request.pitch, request.lengthPercent, request.seed));
}

std::vector<std::string> purposeKeys() {
  std::vector<std::string> keys;
  for (const Kind& k : kinds()) keys.emplace_back(k.key);
  return keys;
}

std::vector<std::string> voiceKeys() {
  std::vector<std::string> keys;
  for (const Voice& v : voices()) keys.emplace_back(v.key);
  return keys;
}

// Position n in the list is pattern n + 1 of a request, so names[0] belongs to pattern 1. An
// unknown purpose gives an empty list before any label is looked up.
std::vector<std::string> patternNames(std::string_view purpose) {
  std::vector<std::string> names;
  if (!findBankRow(purpose)) return names;
  for (int n = 0; n < 12; ++n) names.emplace_back(patternBankLabel(purpose, n).en);
  return names;
}

}  // namespace plinkwell
