/*
 * Builds work states from small builders stacked on each other: recipes go into sounds and studio
 * layers, sounds into candidate sets, and all of these into a state. The heavy state starts as the
 * fresh one and then has members replaced or filled. Its groups of sounds use seeds from separate
 * ranges, and the tests' pool counts rely on those sounds being distinct apart from the deliberate
 * repeats.
 */
#include "work_state_fixture.h"

#include "engine/kinds.h"
#include "engine/pattern_bank.h"
#include "engine/recipes/recipe_json.h"
#include "engine/voices.h"

namespace plinkwell::fixture {
namespace {

// Takes a generated pattern and, if events is above 0, swaps its events for made-up ones. The kind
// index wraps round the table and choice wraps at 12, so studio can pass its layer number for
// both.
Json recipe(size_t kindIndex, uint32_t seed, int choice, size_t events) {
  const auto k = kinds()[kindIndex % kinds().size()];
  Patch p = patternPatch(k.key, "pulse", 0, 100, seed, choice % 12);
  if (events > 0) {
    p.events.clear();
    for (size_t i = 0; i < events; ++i) {
      Event e;
      // Dividing by events + 1 keeps the starts below 1: of 16 events the last starts at 15/17,
      // about 0.88, and ends at about 0.93.
      e.start = static_cast<double>(i) / static_cast<double>(events + 1);
      e.end = e.start + 0.05;
      e.from = static_cast<double>(i % 7) - 2;
      e.to = -static_cast<double>(i % 5);
      e.level = 0.5;
      e.curve = 0.8;
      // Events 1, 5, 9 and so on name a voice, so a recipe mixes events with and without one.
      if (i % 4 == 1) e.voice = "triangle";
      p.events.push_back(e);
    }
  }
  return recipeToJson(p);
}

// Uses up the seeds from seed to seed + 2, so callers have to step by at least 3 to keep sets
// apart, as heavyState does.
Json candidateSet(uint32_t seed, int number) {
  Json set = Json::object();
  set["entries"] = Json::array({sound(seed, seed), sound(seed + 1, seed + 1, 1), sound(seed + 2, seed + 2, 2)});
  set["number"] = number;
  set["mode"] = "Current candidates";
  set["autoPurpose"] = nullptr;
  return set;
}

}  // namespace

Json sound(size_t kindIndex, uint32_t seed, int choice, size_t events) {
  Json s = Json::object();
  s["p"] = recipe(kindIndex, seed, choice, events);
  // The id comes from the seed alone: two sounds with one seed share it even if their kinds
  // differ.
  s["id"] = entryId(seed);
  s["description"] = std::string(kinds()[kindIndex % kinds().size()].key) + " #" + std::to_string(choice);
  return s;
}

Json studio(size_t layers, uint32_t seed, size_t events) {
  Json out = Json::object();
  out["layers"] = Json::array();
  for (size_t i = 0; i < layers; ++i) {
    Json layer = Json::object();
    // Joins seed and position, so the first layer of studio(12, 7) is "a7-0".
    layer["id"] = "a" + std::to_string(seed) + "-" + std::to_string(i);
    layer["name"] = "Layer " + std::to_string(i + 1);
    layer["patch"] = recipe(i, seed + static_cast<uint32_t>(i), static_cast<int>(i), events);
    layer["offset"] = static_cast<int>(i * 40);
    layer["db"] = -6;
    // Runs from -50 in steps of 10 and reaches 60 at the twelfth layer.
    layer["pan"] = static_cast<int>(i * 10) - 50;
    layer["mute"] = false;
    layer["solo"] = false;
    layer["lock"] = i == 2;
    if (i == 0) layer["autoRole"] = {{"role", "tail"}, {"ordinal", 1}};
    out["layers"].push_back(std::move(layer));
  }
  out["gain"] = -1.5;
  out["format"] = "stereo";
  return out;
}

Json freshState() {
  Json s = Json::object();
  s["version"] = 1;
  s["page"] = "make";
  s["scroll"] = 0;
  s["fields"] = {{"kind", "jump"}, {"voice", "pulse"}, {"volume", "80"}};
  s["theme"] = "night";
  s["exportSettings"] = {{"rate", 48000}, {"depth", 16}};
  s["all"] = candidateSet(1, 1)["entries"];
  s["favorite"] = nullptr;
  s["shelf"] = Json::array();
  s["keepSerial"] = 0;
  s["savedArrangements"] = Json::array();
  s["arrangementSerial"] = 0;
  s["candidatePast"] = Json::array();
  s["candidateFuture"] = Json::array();
  s["visibleSetNo"] = 1;
  s["dockSequence"] = 1;
  // What one draw of three leaves of a round of twelve: 6, 8 and 10 are gone. Such a deck alone
  // does not make the document worth saving.
  s["patternDeck"] = Json::array({Json::array({"jump", {4, 7, 1, 0, 11, 2, 9, 5, 3}})});
  s["textTakeHistory"] = Json::array();
  s["studio"] = studio(0, 0);
  s["undo"] = Json::array();
  s["redo"] = Json::array();
  s["randomCurrent"] = nullptr;
  s["randomPast"] = Json::array();
  s["randomFuture"] = Json::array();
  s["mixSnapshot"] = nullptr;
  s["familyEntries"] = Json::array();
  s["draft"] = nullptr;
  s["editor"] = nullptr;
  s["editing"] = nullptr;
  s["draftBaseline"] = "";
  s["referenceEntry"] = nullptr;
  s["referenceProfile"] = nullptr;
  s["selectedReference"] = nullptr;
  s["refName"] = "";
  s["refFrom"] = 0;
  s["refTo"] = 20;
  return s;
}

Json heavyState() {
  Json s = freshState();
  s["all"] = candidateSet(100, 11)["entries"];
  s["shelf"] = Json::array();
  for (uint32_t i = 0; i < 24; ++i) s["shelf"].push_back({{"id", i + 1}, {"entry", sound(i, 500 + i, 3)}});
  // The selected kept sound is also a candidate: the same record in three places.
  s["shelf"][23]["entry"] = s["all"][0];
  s["favorite"] = s["all"][0];
  s["keepSerial"] = 30;
  // Seeds step by 20, more than the 12 that one studio uses, so no two arrangements share a recipe
  // seed.
  for (uint32_t i = 0; i < 24; ++i)
    s["savedArrangements"].push_back(
        {{"id", i + 1}, {"settings", studio(12, 1000 + 20 * i, 16)}, {"group", {"a1-0"}}, {"purpose", nullptr}});
  s["arrangementSerial"] = 24;
  for (uint32_t i = 0; i < 10; ++i) s["candidatePast"].push_back(candidateSet(200 + 3 * i, static_cast<int>(i + 1)));
  s["candidateFuture"] = Json::array();
  s["visibleSetNo"] = 11;
  s["dockSequence"] = 11;
  s["textTakeHistory"] = Json::array({Json::array({"word:boing", 3}), Json::array({"mood:calm", 1})});
  s["studio"] = studio(12, 7);
  for (uint32_t i = 0; i < 10; ++i) s["undo"].push_back(studio(12, 300 + i));
  for (uint32_t i = 0; i < 10; ++i) s["redo"].push_back(studio(6, 400 + i));
  for (uint32_t i = 0; i < 10; ++i)
    s["randomPast"].push_back(
        {{"settings", studio(5, 600 + i)}, {"cue", {{"kind", "jump"}, {"style", "punchy"}}}, {"group", Json::array()}});
  s["randomCurrent"] = {{"settings", studio(5, 700)}, {"cue", {{"kind", "coin"}, {"style", "airy"}}}, {"group", {}}};
  s["mixSnapshot"] = {{"serial", 3}, {"settings", studio(12, 7)}, {"gainDb", -2.5}};
  for (uint32_t i = 0; i < 7; ++i) s["familyEntries"].push_back(sound(i + 3, 800 + i));
  // This member has no p; its sound is the studio in familyMix.
  Json mixMember = {{"id", "1f"}, {"description", "Confirm"}, {"role", "confirm"}, {"mixSource", 3}};
  mixMember["familyMix"] = studio(3, 900);
  s["familyEntries"].push_back(mixMember);
  s["familyNormalized"] = true;
  s["draft"] = recipe(4, 42, 5, 0);
  // Saved before the last change: the editor holds unsaved changes.
  s["draftBaseline"] = recipe(4, 42, 6, 0).dump();
  s["editor"] = sound(4, 42, 5);
  // A full copy of the shelf's record, which packing is expected to merge into one pool entry.
  s["editing"] = s["shelf"][3]["entry"];
  // The ids of the first two layers of the studio set above.
  s["designGroupIds"] = {"a7-0", "a7-1"};
  return s;
}

}  // namespace plinkwell::fixture
