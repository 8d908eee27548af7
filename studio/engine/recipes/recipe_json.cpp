#include "engine/recipes/recipe_json.h"

#include <cmath>

#include "engine/kinds.h"
#include "engine/voices.h"

namespace plinkwell {
namespace {

using nlohmann::json;

/// Collects the first failure; later checks become no-ops so one message names one field.
struct Reader {
  std::string error;

  bool failed() const { return !error.empty(); }
  void fail(const std::string& field, const std::string& what) {
    if (error.empty()) error = field + ": " + what;
  }

  double number(const json& obj, const std::string& key, const std::string& field) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      fail(field, "missing");
      return 0;
    }
    return numberValue(*it, field);
  }

  double numberValue(const json& v, const std::string& field) {
    if (!v.is_number()) {
      fail(field, "expected a number");
      return 0;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d)) {
      fail(field, "expected a finite number");
      return 0;
    }
    return d;
  }

  std::string text(const json& obj, const std::string& key, const std::string& field) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      fail(field, "missing");
      return {};
    }
    if (!it->is_string()) {
      fail(field, "expected text");
      return {};
    }
    return it->get<std::string>();
  }
};

/// The number fields of the effect and timbre records, in written order; the reader and the
/// writer walk the same lists so the two cannot drift apart.
template <class Record>
struct NumberField {
  const char* name;
  double Record::*member;
};
constexpr NumberField<Fx> fxFields[] = {{"attack", &Fx::attack}, {"release", &Fx::release}, {"sweep", &Fx::sweep},
                                        {"filter", &Fx::filter}, {"bits", &Fx::bits},       {"drive", &Fx::drive},
                                        {"echo", &Fx::echo},     {"noise", &Fx::noise}};
constexpr NumberField<Event> eventFields[] = {{"start", &Event::start}, {"end", &Event::end},
                                              {"from", &Event::from},   {"to", &Event::to},
                                              {"level", &Event::level}, {"curve", &Event::curve}};
constexpr NumberField<Flavor> flavorFields[] = {{"edge", &Flavor::edge},
                                                {"grit", &Flavor::grit},
                                                {"decay", &Flavor::decay},
                                                {"ratio", &Flavor::ratio},
                                                {"duty", &Flavor::duty}};

template <class Record, size_t N>
nlohmann::ordered_json numbersToJson(const Record& record, const NumberField<Record> (&fields)[N]) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& f : fields) out[f.name] = jsonNumber(record.*f.member);
  return out;
}

std::string voiceError(const std::string& key) { return "unknown voice \"" + key + "\""; }

void readFx(Reader& r, const json& obj, Fx& fx) {
  auto it = obj.find("fx");
  if (it == obj.end()) return;  // a recipe without fx renders with the defaults
  if (!it->is_object()) return r.fail("fx", "expected an object");
  for (const auto& field : fxFields) {
    auto f = it->find(field.name);
    if (f != it->end()) fx.*field.member = r.numberValue(*f, std::string("fx.") + field.name);
  }
}

void readFlavor(Reader& r, const json& obj, Flavor& f) {
  auto it = obj.find("flavor");
  if (it == obj.end()) return r.fail("flavor", "missing");
  if (!it->is_object()) return r.fail("flavor", "expected an object");
  for (const auto& field : flavorFields)
    f.*field.member = r.number(*it, field.name, std::string("flavor.") + field.name);
}

void readEvents(Reader& r, const json& obj, std::vector<Event>& out) {
  auto it = obj.find("events");
  if (it == obj.end()) return r.fail("events", "missing");
  if (!it->is_array()) return r.fail("events", "expected a list");
  if (it->empty() || it->size() > recipeMaxEvents)
    return r.fail("events", "expected 1 to " + std::to_string(recipeMaxEvents) + " events");
  for (size_t i = 0; i < it->size() && !r.failed(); ++i) {
    const json& ev = (*it)[i];
    const std::string at = "events[" + std::to_string(i) + "]";
    if (!ev.is_object()) return r.fail(at, "expected an object");
    Event e;
    for (const auto& field : eventFields) e.*field.member = r.number(ev, field.name, at + "." + field.name);
    if (!r.failed() && !(e.curve > 0)) r.fail(at + ".curve", "expected a positive number");
    if (!r.failed() && e.start < 0) r.fail(at + ".start", "expected 0 or more");
    auto v = ev.find("voice");
    if (v != ev.end() && !v->is_null()) {
      if (!v->is_string()) return r.fail(at + ".voice", "expected text");
      const std::string key = v->get<std::string>();
      if (voiceIndex(key) < 0) return r.fail(at + ".voice", voiceError(key));
      e.voice = key;
    }
    out.push_back(std::move(e));
  }
}

}  // namespace

nlohmann::ordered_json jsonNumber(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9007199254740992.0)
    return nlohmann::ordered_json(static_cast<int64_t>(v));
  return nlohmann::ordered_json(v);
}

nlohmann::ordered_json recipeToJson(const Patch& p) {
  using oj = nlohmann::ordered_json;
  oj events = oj::array();
  for (const Event& e : p.events) {
    oj ev = numbersToJson(e, eventFields);
    if (e.voice) ev["voice"] = *e.voice;
    events.push_back(std::move(ev));
  }
  oj out = oj::object();
  out["kind"] = p.kind;
  out["voice"] = p.voice;
  out["pitch"] = jsonNumber(p.pitch);
  out["fx"] = numbersToJson(p.fx, fxFields);
  out["n"] = p.n;
  out["events"] = std::move(events);
  out["seed"] = p.seed;
  out["flavor"] = numbersToJson(p.flavor, flavorFields);
  if (p.editGainDb && *p.editGainDb != 0) out["editGainDb"] = jsonNumber(*p.editGainDb);
  return out;
}

std::string recipeText(const Patch& p) { return recipeToJson(p).dump(); }

Result<Patch> recipeFromJson(const json& j) {
  if (!j.is_object()) return Result<Patch>::failure("recipe: expected a JSON object");
  Reader r;
  Patch p;
  p.kind = r.text(j, "kind", "kind");
  if (!r.failed() && !findKind(p.kind)) r.fail("kind", "unknown purpose \"" + p.kind + "\"");
  p.voice = r.text(j, "voice", "voice");
  if (!r.failed() && voiceIndex(p.voice) < 0) r.fail("voice", voiceError(p.voice));
  p.pitch = r.number(j, "pitch", "pitch");
  readFx(r, j, p.fx);
  const double n = r.number(j, "n", "n");
  if (!r.failed() && (n != std::floor(n) || n < recipeMinSamples || n > recipeMaxSamples))
    r.fail("n", "expected a whole number of samples from " + std::to_string(recipeMinSamples) + " to " +
                    std::to_string(recipeMaxSamples));
  p.n = r.failed() ? 0 : static_cast<int>(n);
  readEvents(r, j, p.events);
  const double seed = r.number(j, "seed", "seed");
  if (!r.failed() && (seed != std::floor(seed) || seed < 0 || seed > 4294967295.0))
    r.fail("seed", "expected a whole number from 0 to 4294967295");
  p.seed = r.failed() ? 0 : static_cast<uint32_t>(seed);
  readFlavor(r, j, p.flavor);
  auto gain = j.find("editGainDb");
  if (gain != j.end() && !gain->is_null()) {
    const double g = r.numberValue(*gain, "editGainDb");
    if (g != 0) p.editGainDb = g;
  }
  if (r.failed()) return Result<Patch>::failure(r.error);
  return p;
}

Result<Patch> parseRecipe(std::string_view text) {
  if (text.size() > recipeTextLimit) return Result<Patch>::failure("recipe: larger than 1 MiB");
  const json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return Result<Patch>::failure("recipe: not valid JSON");
  return recipeFromJson(j);
}

}  // namespace plinkwell
