/*
 * Turns a work state record into a packet {state, pool} and back, and shrinks an existing packet.
 * Both directions run through one StateWalk, which is handed a function for a single sound:
 * packing puts the sound's design into the pool and leaves an index, unpacking puts a design back
 * in place of the index. One Walk carries the first failure through the whole pass, so the output
 * counts only if it has not failed at the end. Unpacking reads the pool before it resolves
 * indexes, and trimming unpacks first because its renumbering relies on checked indexes.
 */
#include "state/packet/recovery_packet.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/recipes/recipe_json.h"
#include "state/packet/packet_text.h"
#include "state/packet/studio_record.h"
#include "state/packet/work_maps.h"

namespace plinkwell {
namespace {

constexpr std::string_view unsupported = "Unsupported recovery record";
constexpr std::string_view invalidSound = "Invalid sound";
constexpr std::string_view missingSound = "Missing sound";

constexpr size_t candidateCount = 3;
constexpr size_t candidateHistoryLimit = 10;
constexpr size_t shelfLimit = 24;
constexpr size_t familyLimit = 8;
constexpr size_t randomHistoryLimit = 10;
// The live undo stack holds at most 40 steps; a packet holds the last 10 of each stack.
constexpr size_t liveUndoLimit = 40;

// Packing drops these members and unpacking writes them back with fixed values, so a reference
// selection does not survive the round trip.
constexpr std::string_view referenceMembers[] = {"referenceEntry", "referenceProfile", "selectedReference",
                                                 "refName",        "refFrom",          "refTo"};
// Removed from a sound before its design is serialised, so two records that differ only in these
// members share one pool element.
constexpr std::string_view sampleMembers[] = {"data", "left", "right"};

/// A reader whose first failure also records which of the three refusals it is.
struct Walk {
  JsonReader r;
  std::string_view lead = unsupported;
  void fail(std::string_view kind, std::string path, std::string what) {
    // The kind has to be stored before r.fail runs, because from then on failed() is true. Later
    // failures leave both the kind and its message as the first one set them.
    if (!r.failed()) lead = kind;
    r.fail(std::move(path), std::move(what));
  }
  std::string message() const { return std::string(lead) + ": " + r.message(); }
};

bool isNull(const Json* v) { return !v || v->is_null(); }

/// A sound design: the record without its samples, its recipe or mix settings read as a
/// project file's are.
Json readDesign(Walk& w, const Json& sound, const std::string& path) {
  if (!sound.is_object()) {
    w.fail(invalidSound, path, "expected a sound object");
    return {};
  }
  // Works on a copy, so the caller's sound keeps its samples. Members other than the samples,
  // familyMix and p pass through unchanged and take part in the comparison of designs.
  Json design = sound;
  for (std::string_view key : sampleMembers) design.erase(std::string(key));
  // A non-null familyMix decides the case, and then p is not read at all. A familyMix of null
  // counts as absent and leads on to p.
  if (const Json* mix = JsonReader::member(sound, "familyMix"); !isNull(mix)) {
    design["familyMix"] = readStudio(w.r, *mix, fieldPath(path, "familyMix"), EventForm::full);
  } else if (const Json* p = JsonReader::member(sound, "p"); p) {
    design["p"] = readRecipe(w.r, *p, fieldPath(path, "p"));
  } else {
    w.fail(invalidSound, fieldPath(path, "p"), "missing");
  }
  // readStudio and readRecipe report to the inner reader directly, which leaves the lead at its
  // default. Callers enter only while nothing has failed, so a failure seen here belongs to this
  // sound and is relabelled as an invalid sound.
  if (w.r.failed() && w.lead == unsupported) w.lead = invalidSound;
  return design;
}

/// The list at a member, or null when it is absent; anything but a list of at most `limit`
/// elements fails.
const Json* listAt(Walk& w, const Json& state, const std::string& path, std::string_view key, size_t limit) {
  return w.r.list(state, path, key, 0, limit, false);
}

/// The walk shared by packing and unpacking: `sound` turns one sound value into its other
/// form (a sound into a pool index, or an index into its design); `events` is the form the
/// kept arrangements' events arrive in.
class StateWalk {
 public:
  using SoundFn = std::function<Json(const Json*, const std::string&)>;
  // The walk keeps a reference to w, which must outlive it. The events form applies to kept
  // arrangements alone; the other studios are read with full events.
  StateWalk(Walk& w, SoundFn sound, EventForm events) : w_(w), sound_(std::move(sound)), events_(events) {}

  Json sound(const Json& state, std::string_view key) {
    return sound_(JsonReader::member(state, key), fieldPath("state", key));
  }

  Json sounds(const Json& list, const std::string& path) {
    Json out = Json::array();
    // The loop ends at the first failure, so the list can come back short. That does no harm,
    // since the packing and unpacking functions return the failure in place of their output.
    for (size_t i = 0; i < list.size() && !w_.r.failed(); ++i) out.push_back(sound_(&list[i], fieldPath(path, i)));
    return out;
  }

  Json studio(const Json& value, const std::string& path, EventForm events = EventForm::full) {
    return readStudio(w_.r, value, path, events);
  }

  /// Each candidate set {entries, number, mode, autoPurpose} with its entries converted.
  Json candidateSets(const Json& list, const std::string& path) {
    Json out = Json::array();
    for (size_t i = 0; i < list.size() && !w_.r.failed(); ++i) {
      const std::string at = fieldPath(path, i);
      if (!list[i].is_object()) {
        w_.fail(unsupported, at, "expected a candidate set object");
        break;
      }
      // The set is copied whole and only its entries are replaced, so number, mode and the like go
      // through unread.
      Json set = list[i];
      if (const Json* entries = w_.r.list(list[i], at, "entries", 0, candidateCount, true))
        set["entries"] = sounds(*entries, fieldPath(at, "entries"));
      out.push_back(std::move(set));
    }
    return out;
  }

  Json shelf(const Json& list) {
    Json out = Json::array();
    for (size_t i = 0; i < list.size() && !w_.r.failed(); ++i) {
      const std::string at = fieldPath("state.shelf", i);
      if (!list[i].is_object()) {
        w_.fail(unsupported, at, "expected a shelf row object");
        break;
      }
      Json row = list[i];
      row["entry"] = sound_(JsonReader::member(list[i], "entry"), fieldPath(at, "entry"));
      out.push_back(std::move(row));
    }
    return out;
  }

  /// Kept arrangements {id, settings, group, purpose}; `out` is the events' form written.
  Json arrangements(const Json& list, EventForm out) {
    Json kept = Json::array();
    for (size_t i = 0; i < list.size() && !w_.r.failed(); ++i) {
      const std::string at = fieldPath("state.savedArrangements", i);
      if (!list[i].is_object()) {
        w_.fail(unsupported, at, "expected an arrangement object");
        break;
      }
      Json a = list[i];
      const Json* settings = w_.r.object(list[i], at, "settings", true);
      if (!settings) break;
      Json studioRecord = studio(*settings, fieldPath(at, "settings"), events_);
      // readStudio always gives full events, whichever form came in, so compacting is a separate
      // last step. Packing asks for compact lists here and unpacking keeps the full objects.
      a["settings"] = out == EventForm::compact ? compactStudio(studioRecord) : std::move(studioRecord);
      if (const Json* group = JsonReader::member(list[i], "group"); !isNull(group))
        a["group"] = readLayerIds(w_.r, *group, fieldPath(at, "group"));
      kept.push_back(std::move(a));
    }
    return kept;
  }

  Json studios(const Json& list, const std::string& path, size_t keepLast) {
    Json out = Json::array();
    // With 40 steps and keepLast 10, first is 30 and steps 30 to 39 are kept. The dropped steps
    // are not read, so a malformed one among them causes no failure, and paths in messages still
    // use the index in the incoming list.
    const size_t first = list.size() > keepLast ? list.size() - keepLast : 0;
    for (size_t i = first; i < list.size() && !w_.r.failed(); ++i) out.push_back(studio(list[i], fieldPath(path, i)));
    return out;
  }

  /// A random composition {settings, cue, group}.
  Json composition(const Json& value, const std::string& path) {
    if (!value.is_object()) {
      w_.fail(unsupported, path, "expected a composition object");
      return {};
    }
    Json c = value;
    if (const Json* settings = w_.r.object(value, path, "settings", true))
      c["settings"] = studio(*settings, fieldPath(path, "settings"));
    if (const Json* group = JsonReader::member(value, "group"); !isNull(group))
      c["group"] = readLayerIds(w_.r, *group, fieldPath(path, "group"));
    return c;
  }

  Json compositions(const Json& list, const std::string& path) {
    Json out = Json::array();
    for (size_t i = 0; i < list.size() && !w_.r.failed(); ++i) out.push_back(composition(list[i], fieldPath(path, i)));
    return out;
  }

  /// Mix M reduced to {serial, settings, gainDb}.
  Json mix(const Json& value) {
    const std::string path = "state.mixSnapshot";
    if (!value.is_object()) {
      w_.fail(unsupported, path, "expected a mix object or null");
      return {};
    }
    Json out = Json::object();
    // The upper bound is 2^53 - 1; up to there a double holds each whole number exactly.
    constexpr NumberRule serial{.name = "serial", .acceptLo = 0, .acceptHi = 9007199254740991.0, .whole = true};
    out["serial"] = jsonNumber(w_.r.number(value, path, serial));
    if (const Json* settings = w_.r.object(value, path, "settings", true))
      out["settings"] = studio(*settings, fieldPath(path, "settings"));
    out["gainDb"] = jsonNumber(w_.r.number(value, path, mixGainField.rule));
    return out;
  }

  /// The members both directions treat alike: the studio, its history's shape, the editor's
  /// recipes, the maps and the set sounds.
  void common(const Json& state, Json& out) {
    // `out` arrives as a copy of `state`, so a member not named in this method or by its caller
    // stays as it was. Reading goes from `state` and writing to `out`, which keeps values already
    // converted from being converted again.
    if (const Json* s = w_.r.object(state, "state", "studio", true)) out["studio"] = studio(*s, "state.studio");
    // Set first so that an absent list becomes an empty one. An absent familyEntries, by contrast,
    // stays absent.
    out["all"] = Json::array();
    if (const Json* all = listAt(w_, state, "state", "all", candidateCount)) out["all"] = sounds(*all, "state.all");
    // Always written, even when the member is missing: packing then stores -1 and unpacking stores
    // null.
    out["editor"] = sound(state, "editor");
    out["editing"] = sound(state, "editing");
    if (const Json* family = listAt(w_, state, "state", "familyEntries", familyLimit))
      out["familyEntries"] = sounds(*family, "state.familyEntries");
    // The working copy stays exactly as it was: the editor tells unsaved changes by comparing
    // its text with the saved text, so it is checked but not rewritten.
    if (const Json* draft = JsonReader::member(state, "draft"); !isNull(draft)) readRecipe(w_.r, *draft, "state.draft");
    if (const Json* baseline = JsonReader::member(state, "draftBaseline"); !isNull(baseline) && !baseline->is_string())
      w_.fail(unsupported, "state.draftBaseline", "expected text");
    if (const Json* ids = JsonReader::member(state, "designGroupIds"); !isNull(ids))
      out["designGroupIds"] = readLayerIds(w_.r, *ids, "state.designGroupIds");
    if (const Json* current = JsonReader::member(state, "randomCurrent"); !isNull(current))
      out["randomCurrent"] = composition(*current, "state.randomCurrent");
    if (const Json* mixM = JsonReader::member(state, "mixSnapshot"); !isNull(mixM)) out["mixSnapshot"] = mix(*mixM);
    if (const Json* deck = JsonReader::member(state, "patternDeck"); !isNull(deck))
      out["patternDeck"] = readPatternDeck(w_.r, *deck, "state.patternDeck");
    if (const Json* takes = JsonReader::member(state, "textTakeHistory"); !isNull(takes))
      out["textTakeHistory"] = readTakeHistory(w_.r, *takes, "state.textTakeHistory");
  }

  /// The histories: candidate sets, undo and redo (the last `undoKeep` of each) and the
  /// random compositions, or all empty.
  void histories(const Json& state, Json& out, bool keep, size_t undoLimit, size_t undoKeep) {
    for (const char* key : {"candidatePast", "candidateFuture"}) {
      // The list is checked even when histories are not kept, so one that is too long still fails.
      // The conversion is skipped in that case, which means sounds found only in the candidate
      // histories take no place in the pool.
      const Json* list = listAt(w_, state, "state", key, candidateHistoryLimit);
      out[key] = keep && list ? candidateSets(*list, fieldPath("state", key)) : Json::array();
    }
    for (const char* key : {"undo", "redo"}) {
      const Json* list = listAt(w_, state, "state", key, undoLimit);
      // undoLimit bounds what may arrive and undoKeep what is passed on. Packing accepts 40 and
      // keeps the last 10; unpacking uses 10 for both, so a packet with 11 undo steps is refused.
      out[key] = keep && list ? studios(*list, fieldPath("state", key), undoKeep) : Json::array();
    }
    for (const char* key : {"randomPast", "randomFuture"}) {
      const Json* list = listAt(w_, state, "state", key, randomHistoryLimit);
      out[key] = keep && list ? compositions(*list, fieldPath("state", key)) : Json::array();
    }
  }

 private:
  Walk& w_;
  SoundFn sound_;
  EventForm events_;
};

void eraseMembers(Json& state, std::initializer_list<std::string_view> keys) {
  for (std::string_view key : keys) state.erase(std::string(key));
}

bool nonEmptyList(const Json& state, std::string_view key) {
  const Json* v = JsonReader::member(state, key);
  return v && v->is_array() && !v->empty();
}

bool present(const Json& state, std::string_view key) { return !isNull(JsonReader::member(state, key)); }

bool checkVersion(Walk& w, const Json& state) {
  const Json* version = JsonReader::member(state, "version");
  if (!version || !version->is_number() || version->get<double>() != 1)
    w.fail(unsupported, "state.version", "expected 1");
  // Answers for the reader as a whole, so an earlier failure also gives false.
  return !w.r.failed();
}

}  // namespace

bool recoveryMeaningful(const Json& state) {
  if (!state.is_object()) return false;
  const Json* dock = JsonReader::member(state, "dockSequence");
  // A missing or non-numeric counter is not an error here. It merely gives no reason to save, and
  // the remaining tests decide.
  if (dock && dock->is_number() && dock->get<double>() > 1) return true;
  if (nonEmptyList(state, "candidatePast") || present(state, "favorite") || nonEmptyList(state, "savedArrangements"))
    return true;
  if (const Json* studio = JsonReader::member(state, "studio"); studio && nonEmptyList(*studio, "layers")) return true;
  if (nonEmptyList(state, "undo") || present(state, "mixSnapshot") || nonEmptyList(state, "familyEntries")) return true;
  // The editor keeps the saved state of its working copy as the copy's JSON text.
  const Json* draft = JsonReader::member(state, "draft");
  const Json* baseline = JsonReader::member(state, "draftBaseline");
  // The comparison is of text, so a baseline with other spacing than dump() writes counts as a
  // change. A draft with no baseline, or one that is not text, is also worth saving.
  return !isNull(draft) &&
         !(baseline && baseline->is_string() && baseline->get_ref<const std::string&>() == draft->dump());
}

Result<std::optional<Json>> packRecovery(const Json& state, const PackOptions& options) {
  using Out = Result<std::optional<Json>>;
  if (!state.is_object()) return Out::failure("work state: expected an object");
  // Success without a value means there was nothing to save, which callers must tell apart from a
  // failure. This test comes before the version check, so a record with nothing in it is not
  // refused for its version.
  if (!options.force && !recoveryMeaningful(state)) return Out(std::nullopt);
  Walk w;
  if (!checkVersion(w, state)) return Out::failure(w.message());
  Json pool = Json::array();
  // Maps a design's serialised text to its place in the pool. Designs A, B, A in that order get 0,
  // 1, 0, and the pool holds two elements.
  std::map<std::string, int, std::less<>> index;
  auto packSound = [&](const Json* sound, const std::string& path) -> Json {
    if (isNull(sound) || w.r.failed()) return -1;
    Json design = readDesign(w, *sound, path);
    if (w.r.failed()) return -1;
    // The text is taken after readDesign, so recipes that read to the same values compare alike,
    // and before the design is moved into the pool.
    std::string key = design.dump();
    if (auto it = index.find(key); it != index.end()) return it->second;
    // Tested only after the lookup failed: with 96 designs in the pool a repeated sound still gets
    // its index, while a 97th distinct one fails.
    if (pool.size() == poolLimit) {
      w.fail(unsupported, path, "more than " + std::to_string(poolLimit) + " distinct sounds");
      return -1;
    }
    pool.push_back(std::move(design));
    const int at = static_cast<int>(pool.size() - 1);
    index.emplace(std::move(key), at);
    return at;
  };
  // Kept arrangements may arrive with their events in either form.
  StateWalk walk(w, packSound, EventForm::compact);
  Json out = state;
  walk.common(state, out);
  // Without shelves the favorite is stored as -1 and never reaches packSound, so its design is not
  // pooled on its account.
  out["favorite"] = options.withShelves ? walk.sound(state, "favorite") : Json(-1);
  if (options.withShelves) {
    if (const Json* shelf = listAt(w, state, "state", "shelf", shelfLimit)) out["shelf"] = walk.shelf(*shelf);
    if (const Json* kept = listAt(w, state, "state", "savedArrangements", shelfLimit))
      out["savedArrangements"] = walk.arrangements(*kept, EventForm::compact);
  } else {
    eraseMembers(out, {"shelf", "keepSerial", "savedArrangements", "arrangementSerial"});
  }
  walk.histories(state, out, options.keepHistory, liveUndoLimit, packetUndoLimit);
  for (std::string_view key : referenceMembers) out.erase(std::string(key));
  // One check covers the whole walk, because the reader holds on to the first failure. It must
  // come before the packet is built.
  if (w.r.failed()) return Out::failure(w.message());
  Json packet = Json::object();
  packet["state"] = std::move(out);
  packet["pool"] = std::move(pool);
  return Out(std::optional<Json>(std::move(packet)));
}

Result<Json> unpackRecovery(const Json& packet) {
  Walk w;
  const std::string lead(unsupported);
  if (!packet.is_object()) return Result<Json>::failure(lead + ": expected a packet object");
  const Json* poolIn = w.r.list(packet, "", "pool", 0, poolLimit, true, "sounds");
  const Json* state = w.r.object(packet, "", "state", true);
  if (w.r.failed()) return Result<Json>::failure(w.message());
  if (!checkVersion(w, *state)) return Result<Json>::failure(w.message());

  std::vector<Json> pool;
  pool.reserve(poolIn->size());
  // The whole pool is read up front, so a bad design refuses the packet even when no index points
  // to it.
  for (size_t i = 0; i < poolIn->size() && !w.r.failed(); ++i)
    pool.push_back(readDesign(w, (*poolIn)[i], fieldPath("pool", i)));
  if (w.r.failed()) return Result<Json>::failure(w.message());

  // Each reference gets its own copy of the design, so two places that shared an index can be
  // changed separately afterwards. Null, an absent member and -1 all mean no sound, the
  // counterpart of what packSound writes.
  auto loadSound = [&](const Json* at, const std::string& path) -> Json {
    if (w.r.failed() || isNull(at)) return nullptr;
    if (at->is_number() && at->get<double>() == -1) return nullptr;
    const double k = at->is_number() ? at->get<double>() : -2;
    // Range and wholeness are settled before the cast to an index. With three designs, 2 is
    // accepted, while 3 and 1.5 fail; a non-number became -2 above and fails too. The negated
    // comparison also turns away NaN.
    if (!(k >= 0 && k < static_cast<double>(pool.size())) || k != std::floor(k)) {
      w.fail(missingSound, path, "no sound at " + (at->is_number() ? numberText(k) : std::string("a non-number")));
      return nullptr;
    }
    return pool[static_cast<size_t>(k)];
  };
  StateWalk walk(w, loadSound, EventForm::compact);
  Json out = *state;
  walk.common(*state, out);
  out["favorite"] = walk.sound(*state, "favorite");
  // A packet made without shelves has no such member, and the unpacked state then has none either.
  if (const Json* shelf = listAt(w, *state, "state", "shelf", shelfLimit)) out["shelf"] = walk.shelf(*shelf);
  if (const Json* kept = listAt(w, *state, "state", "savedArrangements", shelfLimit))
    out["savedArrangements"] = walk.arrangements(*kept, EventForm::full);
  walk.histories(*state, out, true, packetUndoLimit, packetUndoLimit);
  for (const char* key : {"referenceEntry", "referenceProfile", "selectedReference"}) out[key] = nullptr;
  out["refName"] = "";
  out["refFrom"] = 0;
  out["refTo"] = 20;
  if (w.r.failed()) return Result<Json>::failure(w.message());
  return out;
}

Result<Json> trimPacket(const Json& packet, const TrimOptions& options) {
  // The unpacked state is thrown away; only the check matters. It establishes that state and pool
  // exist with the right shapes and that each index is null, -1 or a whole number within the pool,
  // which the casts below depend on.
  auto check = unpackRecovery(packet);
  if (!check) return Result<Json>::failure(check.error());
  Json out = packet;
  Json& state = out["state"];
  // Histories are emptied before the marking below, so designs that only they referred to can
  // leave the pool. Lists that were absent are created empty.
  if (options.emptyHistories)
    for (const char* key : {"undo", "redo", "randomPast", "randomFuture", "candidatePast", "candidateFuture"})
      state[key] = Json::array();
  if (!options.prunePool) return out;

  // Every place a pool index can stand, visited once to mark and once to renumber.
  auto eachIndex = [&state](const std::function<void(Json&)>& visit) {
    auto at = [&](Json& v) {
      if (v.is_number()) visit(v);
    };
    auto list = [&](Json& v) {
      if (v.is_array())
        for (Json& e : v) at(e);
    };
    for (const char* key : {"favorite", "editor", "editing"})
      if (state.contains(key)) at(state[key]);
    for (const char* key : {"all", "familyEntries"})
      if (state.contains(key)) list(state[key]);
    if (state.contains("shelf") && state["shelf"].is_array())
      for (Json& row : state["shelf"])
        if (row.is_object() && row.contains("entry")) at(row["entry"]);
    for (const char* key : {"candidatePast", "candidateFuture"})
      if (state.contains(key) && state[key].is_array())
        for (Json& set : state[key])
          if (set.is_object() && set.contains("entries")) list(set["entries"]);
  };
  const Json& poolIn = out["pool"];
  // An entry is -1 while nothing refers to the design, 0 once it is marked, and finally its new
  // index. With four designs and references to 0 and 3, the marks {0, -1, -1, 0} become {0, -1,
  // -1, 1}, so index 3 turns into 1.
  std::vector<int> renumber(poolIn.size(), -1);
  eachIndex([&](Json& v) {
    const double k = v.get<double>();
    if (k >= 0) renumber[static_cast<size_t>(k)] = 0;
  });
  Json pool = Json::array();
  for (size_t i = 0; i < renumber.size(); ++i) {
    if (renumber[i] < 0) continue;
    renumber[i] = static_cast<int>(pool.size());
    pool.push_back(poolIn[i]);
  }
  eachIndex([&](Json& v) {
    const double k = v.get<double>();
    // Negative values stay, so -1 still means no sound. One pass visits each place once, which
    // keeps a new number from being mapped a second time.
    if (k >= 0) v = renumber[static_cast<size_t>(k)];
  });
  // Replaced last, since poolIn refers to this same element and is copied from until here.
  out["pool"] = std::move(pool);
  return out;
}

Result<std::string> packRecoveryText(std::string_view stateText, const PackOptions& options) {
  auto state = parseBoundedJson(stateText, stateTextLimit, "work state");
  if (!state) return Result<std::string>::failure(state.error());
  auto packet = packRecovery(*state, options);
  if (!packet) return Result<std::string>::failure(packet.error());
  // Nothing to save is a success with the text null; a refusal comes back as a failure.
  return packet->has_value() ? packet->value().dump() : std::string("null");
}

Result<std::string> unpackRecoveryText(std::string_view packetText) {
  auto packet = parsePacketText(packetText);
  if (!packet) return Result<std::string>::failure(packet.error());
  auto state = unpackRecovery(*packet);
  if (!state) return Result<std::string>::failure(state.error());
  return state->dump();
}

// The parse limits apply here as in unpacking, so a packet too large to be read cannot be shrunk
// by this route.
Result<std::string> trimPacketText(std::string_view packetText, const TrimOptions& options) {
  auto packet = parsePacketText(packetText);
  if (!packet) return Result<std::string>::failure(packet.error());
  auto out = trimPacket(*packet, options);
  if (!out) return Result<std::string>::failure(out.error());
  return out->dump();
}

}  // namespace plinkwell
