/*
 * Checks that a work state survives the trip into a packet and back, that packing shares, trims or
 * drops the right parts, and that damaged packets are refused with a message naming the place.
 * Most tests take the fixture's heavy state, change a few members and compare what comes back
 * through packed() and unpacked(). The bad-packet test works the other way round: it changes a
 * finished packet through edited() and looks only at the error.
 */
#include "state/packet/recovery_packet.h"

#include <gtest/gtest.h>

#include "state/packet/event_form.h"
#include "work_state_fixture.h"

namespace plinkwell {
namespace {

/// Key order does not matter to the page; compare as plain JSON.
nlohmann::json plain(const Json& j) { return nlohmann::json::parse(j.dump()); }

// Forcing overrides the caller's options, so the optional is filled even for a state with nothing
// worth saving, and `**p` can unwrap first the Result and then the optional. A failure is recorded
// and null returned, rather than reading a value that is not there.
Json packed(const Json& state, PackOptions options = {}) {
  options.force = true;
  auto p = packRecovery(state, options);
  EXPECT_TRUE(p.ok()) << p.error();
  return p.ok() ? **p : Json();
}

// Uses the text form rather than unpackRecovery, so each round trip also meets the size, nesting
// and NUL checks made on packet text.
Json unpacked(const Json& packet) {
  auto s = unpackRecoveryText(packet.dump());
  EXPECT_TRUE(s.ok()) << s.error();
  return s.ok() ? Json::parse(*s) : Json();
}

// Both sides go through plain() because unpacking writes recipes in their own member order, which
// need not be the order of the captured state.
TEST(RecoveryPacket, HeavyWorkRoundTripsThroughPacketText) {
  const Json state = fixture::heavyState();
  const Json packet = packed(state);
  EXPECT_EQ(plain(unpacked(packet)), plain(state));
  // The selected kept sound, the first candidate and the last shelf row are one record.
  const Json& s = packet["state"];
  // These members hold pool indexes, so equal values show that one element is shared; comparing
  // unpacked sounds could not tell sharing from equal copies.
  EXPECT_EQ(s["favorite"], s["all"][0]);
  EXPECT_EQ(s["shelf"][23]["entry"], s["all"][0]);
  EXPECT_EQ(s["editing"], s["shelf"][3]["entry"]);
  // 65 sounds: three candidates, 23 shelf rows (the 24th repeats the first candidate), 30 that
  // histories use, the editor's own sound and eight of the interface set. The edited sound adds
  // none, being shelf row 3.
  EXPECT_EQ(packet["pool"].size(), 3u + 23 + 30 + 1 + 8);
  EXPECT_FALSE(s.contains("referenceEntry"));
  // Kept arrangements hold compact events; the studio and histories keep full recipes.
  EXPECT_TRUE(s["savedArrangements"][0]["settings"]["layers"][0]["patch"]["events"][0].is_array());
  EXPECT_TRUE(s["undo"][0]["layers"][0]["patch"]["events"][0].is_object());
}

TEST(RecoveryPacket, PacksSamplesAwayAndMapsAsPairs) {
  Json state = fixture::heavyState();
  // Samples are planted in two places that feed the pool, a candidate and a member of the
  // interface set, under different member names.
  state["all"][1]["data"] = {0.5, -0.5};
  state["familyEntries"][7]["left"] = {0.1};
  // Given as an object to show the change into pairs. The empty deck is spelled Json::array()
  // because empty braces would not make a list.
  state["patternDeck"] = {{"coin", {2, 5, 8}}, {"jump", Json::array()}};
  const Json s = packed(state)["state"];
  const Json pool = packed(state)["pool"];
  for (const Json& design : pool) EXPECT_FALSE(design.contains("data") || design.contains("left"));
  EXPECT_EQ(s["patternDeck"], Json::parse(R"([["coin",[2,5,8]],["jump",[]]])"));
  // A record whose arrangements were never expanded packs the same.
  Json compact = state;
  // Puts arrangements whose events are already lists back into the captured state; they must pass
  // through packing untouched.
  compact["savedArrangements"] = s["savedArrangements"];
  EXPECT_EQ(packed(compact), packed(state));
}

TEST(RecoveryPacket, FreshDocumentPacksToNothingUnlessForced) {
  // Two layers are unwrapped: the Result succeeds while the optional inside it is empty, so having
  // nothing to save is not an error.
  EXPECT_FALSE(packRecovery(fixture::freshState()).value().has_value());
  EXPECT_TRUE(packRecovery(fixture::freshState(), {.force = true}).value().has_value());
  Json edited = fixture::freshState();
  // A working copy without a matching baseline counts as unsaved work.
  edited["draft"] = fixture::sound(2, 9)["p"];
  EXPECT_TRUE(recoveryMeaningful(edited));
  // The baseline is the saved recipe as text, so once it equals the draft's own text the document
  // is back to having nothing worth saving.
  edited["draftBaseline"] = edited["draft"].dump();
  EXPECT_FALSE(recoveryMeaningful(edited));
}

TEST(RecoveryPacket, CompactEventsReadBackToTheSameEvents) {
  const Json plainEvent = {{"start", 0}, {"end", 1}, {"from", 3}, {"to", -2}, {"level", 1}, {"curve", 0.8}};
  Json voiced = plainEvent;
  voiced["voice"] = "sine";
  Json extra = plainEvent;
  extra["tag"] = "x";
  // A plain event takes six members and a voiced one seven. Other members make it eight: null
  // fills the voice's place, so the object stays at index 7 and cannot be taken for a voice.
  const struct {
    Json event, compact;
  } rows[] = {
      {plainEvent, Json::parse("[0,1,3,-2,1,0.8]")},
      {voiced, Json::parse(R"([0,1,3,-2,1,0.8,"sine"])")},
      {extra, Json::parse(R"([0,1,3,-2,1,0.8,null,{"tag":"x"}])")},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(compactEvent(row.event), row.compact);
    EXPECT_EQ(plain(expandEvent(row.compact).value()), plain(row.event));
    // Objects pass through expandEvent as they are, member order included, so no plain() is needed
    // here.
    EXPECT_EQ(expandEvent(row.event).value(), row.event);
  }
}

TEST(RecoveryPacket, HistoriesAreTrimmedOrLeftOut) {
  Json state = fixture::heavyState();
  // Brings the undo stack from 10 steps to 15. The new seeds differ, so the kept steps can be told
  // apart.
  for (uint32_t i = 0; i < 5; ++i) state["undo"].push_back(fixture::studio(2, 50 + i));
  const Json kept = packed(state)["state"];
  ASSERT_EQ(kept["undo"].size(), 10u);
  // New steps are at the back and the oldest are cut: of indexes 0 to 14, 5 to 14 stay, so the
  // last kept step, 9, is the former 14.
  EXPECT_EQ(plain(kept["undo"][9]), plain(state["undo"][14]));
  EXPECT_EQ(kept["redo"].size(), 10u);
  const Json bare = packed(state, {.keepHistory = false})["state"];
  for (const char* key : {"undo", "redo", "randomPast", "randomFuture", "candidatePast", "candidateFuture"})
    EXPECT_EQ(bare[key], Json::array()) << key;
  // Dropping the histories must not drop the random arrangement in use, which is current work
  // rather than a step back.
  EXPECT_TRUE(bare["randomCurrent"].is_object());
}

TEST(RecoveryPacket, WithoutShelvesLeavesOutShelvesAndTheirCounters) {
  const Json packet = packed(fixture::heavyState(), checkpointPacking());
  const Json& s = packet["state"];
  for (const char* key : {"shelf", "keepSerial", "savedArrangements", "arrangementSerial"})
    EXPECT_FALSE(s.contains(key)) << key;
  // -1 stands for no selected sound. It is written although the same sound is still in the pool as
  // the first candidate, and it reads back as null.
  EXPECT_EQ(s["favorite"], -1);
  EXPECT_EQ(s["undo"].size(), 10u);
  const Json back = unpacked(packet);
  EXPECT_TRUE(back["favorite"].is_null());
  EXPECT_FALSE(back.contains("shelf"));
}

TEST(RecoveryPacket, TrimmingAReturnPointDropsTheSoundsOnlyHistoriesUsed) {
  // A checkpoint keeps its histories, so there is something for trimming to remove.
  const Json point = packed(fixture::heavyState(), checkpointPacking());
  const Json trimmed = trimPacket(point).value();
  EXPECT_EQ(trimmed["state"]["candidatePast"], Json::array());
  EXPECT_EQ(trimmed["state"]["undo"], Json::array());
  // Left: the candidates, the editor's sound, the edited shelf sound (the shelf itself is not
  // in a checkpoint) and the interface set.
  EXPECT_EQ(trimmed["pool"].size(), 3u + 1 + 1 + 8);
  EXPECT_LT(trimmed.dump().size() * 2, point.dump().size());
  // Pruning renumbers the pool, so the indexes in the two packets may differ; only the unpacked
  // sounds can be compared.
  const Json a = unpacked(point), b = unpacked(trimmed);
  // value() with a null default is used because a checkpoint has no savedArrangements: both sides
  // then give null, where operator[] on a const object needs the key to exist.
  for (const char* key : {"all", "editor", "editing", "familyEntries", "studio", "savedArrangements"})
    EXPECT_EQ(plain(a.value(key, Json())), plain(b.value(key, Json()))) << key;
  // Histories emptied but the pool kept whole, the text form of the stored step.
  EXPECT_EQ(trimPacket(point, {.prunePool = false}).value()["pool"].size(), point["pool"].size());
  EXPECT_FALSE(trimPacket(Json::object()).ok());
}

TEST(RecoveryPacket, TheEditorsWorkingCopyIsCheckedButKeptAsItsText) {
  Json state = fixture::heavyState();
  Json draft = Json::object();
  // Rebuilds the draft with its members in an unusual order, so a rewrite in the recipe's own
  // order would show up in the text comparison.
  for (const char* key : {"seed", "flavor", "events", "n", "fx", "pitch", "voice", "kind"})
    draft[key] = state["draft"][key];
  draft["fx"]["filter"] = 1e6;
  state["draft"] = draft;
  state["draftBaseline"] = draft.dump();
  const Json back = unpacked(packed(state));
  // The text must match to the byte because unsaved work is found by comparing it with the
  // baseline text; reordered members would make an untouched draft look edited.
  EXPECT_EQ(back["draft"].dump(), draft.dump());
  EXPECT_EQ(back["draftBaseline"], back["draft"].dump());
  state["draft"]["n"] = 1e9;
  // 44 is the length of the expected prefix, up to the space after the second colon; the reason
  // that follows is left open.
  EXPECT_EQ(packRecovery(state).error().substr(0, 44), "Unsupported recovery record: state.draft.n: ");
}

// A round starts with twelve numbers and loses three per draw, so 12, 9, 6, 3 or 0 distinct ones
// can remain. The 15-number row has a fitting count but repeats 0, 1 and 2.
TEST(RecoveryPacket, PatternDecksAreWhatDrawingThreeAtATimeLeaves) {
  const struct {
    const char* deck;
    bool kept;
  } rows[] = {
      {R"(["jump",[0,1,2,3,4,5,6,7,8,9,10,11]])", true},
      {R"(["jump",[11,0,5]])", true},
      {R"(["jump",[]])", true},
      {R"(["jump",[1,2]])", false},
      {R"(["jump",[1,1,2]])", false},
      {R"(["jump",[0,1,12]])", false},
      {R"(["jump",[0,1,2.5]])", false},
      {R"(["kazoo",[0,1,2]])", false},
      {R"(["jump",[0,1,2,3,4,5,6,7,8,9,10,11,0,1,2]])", false},
  };
  for (const auto& row : rows) {
    Json state = fixture::heavyState();
    // Json::array keeps this a list holding one pair; bare braces around a pair that starts with
    // text could be read as an object.
    state["patternDeck"] = Json::array({Json::parse(row.deck)});
    const Json deck = unpacked(packed(state))["patternDeck"];
    // A bad deck is dropped without failing the packet, so the size is 0 rather than an error.
    EXPECT_EQ(deck.size(), row.kept ? 1u : 0u) << row.deck;
  }
}

// Out-of-range numbers are clamped (gain 20 to 12, gainDb 500 to 120), while mistyped ones take
// the fallback: db "-3" becomes -6, not -3. Only offset is rounded, so 12.6 gives 13 but pan stays
// 33.3.
TEST(RecoveryPacket, StudioSettingsAreReadAsAProjectFileReadsThem) {
  Json state = fixture::heavyState();
  Json& layer = state["studio"]["layers"][0];
  layer["offset"] = 12.6;
  layer["pan"] = 33.3;
  layer["db"] = "-3";
  layer["mute"] = "true";
  layer["name"] = std::string(60, 'x');
  layer["autoRole"] = {{"role", "tail"}, {"ordinal", 13}};
  layer["extra"] = {{"huge", 1}};
  state["studio"]["gain"] = 20;
  state["studio"]["format"] = "Mono";
  state["mixSnapshot"]["gainDb"] = 500;
  const Json back = unpacked(packed(state));
  const Json& l = back["studio"]["layers"][0];
  EXPECT_EQ(l["offset"], 13);
  EXPECT_EQ(l["pan"], 33.3);
  EXPECT_EQ(l["db"], -6);
  EXPECT_EQ(l["mute"], false);
  EXPECT_EQ(l["name"], std::string(48, 'x'));
  EXPECT_FALSE(l.contains("autoRole") || l.contains("extra"));
  EXPECT_EQ(back["studio"]["gain"], 12);
  EXPECT_EQ(back["studio"]["format"], "stereo");
  EXPECT_EQ(back["mixSnapshot"]["gainDb"], 120);
}

/// A packet text with one change made to a good packet.
std::string edited(void (*change)(Json&)) {
  // Built once, on first use, since every row starts from the same packet.
  static const Json good = packed(fixture::heavyState());
  // Each change is made to a fresh copy, so rows cannot affect one another.
  Json packet = good;
  change(packet);
  return packet.dump();
}

TEST(RecoveryPacket, BadPacketsAreRefusedWithAMessage) {
  const std::string good = edited([](Json&) {});
  const struct {
    // Text rather than Json, because some rows are not valid JSON. A std::string can also carry
    // the NUL byte of the last row.
    std::string text;
    std::string message;
  } rows[] = {
      {good.substr(0, good.size() / 2), "Unsupported recovery record: packet: not valid JSON"},
      {"null", "Unsupported recovery record: expected a packet object"},
      {edited([](Json& p) { p["state"]["version"] = 2; }), "Unsupported recovery record: state.version: expected 1"},
      {edited([](Json& p) { p.erase("state"); }), "Unsupported recovery record: state: missing"},
      {edited([](Json& p) {
         while (p["pool"].size() < 97) p["pool"].push_back(p["pool"][0]);
       }),
       "Unsupported recovery record: pool: expected at most 96 sounds"},
      {edited([](Json& p) { p["pool"][4]["p"]["n"] = 0; }), "Invalid sound: pool[4].p.n: expected a whole number"},
      {edited([](Json& p) { p["pool"][4]["p"]["n"] = 320001; }), "Invalid sound: pool[4].p.n: expected a whole number"},
      {edited([](Json& p) { p["pool"][4]["p"]["kind"] = "kazoo"; }), "Invalid sound: pool[4].p.kind: unknown purpose"},
      {edited([](Json& p) {
         // 41 events is one past the limit, as 97 sounds are for the pool above.
         Json& events = p["pool"][0]["p"]["events"];
         while (events.size() < 41) events.push_back(events[0]);
       }),
       "Invalid sound: pool[0].p.events: expected 1 to 40 events"},
      // Every maker of sounds gives at least one event, and a recipe without one is silent: a
      // packet holding one was not written by this studio.
      {edited([](Json& p) { p["pool"][0]["p"]["events"] = Json::array(); }),
       "Invalid sound: pool[0].p.events: expected 1 to 40 events"},
      {edited([](Json& p) { p["state"]["studio"]["layers"][0]["patch"]["events"] = Json::array(); }),
       "Unsupported recovery record: state.studio.layers[0].patch.events: expected 1 to 40 events"},
      {edited([](Json& p) { p["pool"][0].erase("p"); }), "Invalid sound: pool[0].p: missing"},
      {edited([](Json& p) { p["pool"][12]["familyMix"]["layers"][0]["patch"]["n"] = 1e9; }),
       "Invalid sound: pool[12].familyMix.layers[0].patch.n"},
      {edited([](Json& p) { p["state"]["studio"]["layers"][3]["patch"]["n"] = 1e9; }),
       "Unsupported recovery record: state.studio.layers[3].patch.n: expected a whole number"},
      {edited([](Json& p) { p["state"]["mixSnapshot"]["settings"]["layers"][0]["patch"]["n"] = 1e9; }),
       "Unsupported recovery record: state.mixSnapshot.settings.layers[0].patch.n"},
      {edited([](Json& p) { p["state"]["undo"][2]["layers"][0]["patch"]["events"] = 5; }),
       "Unsupported recovery record: state.undo[2].layers[0].patch.events: expected a list"},
      {edited([](Json& p) { p["state"]["savedArrangements"][5]["settings"]["layers"][1]["patch"]["n"] = 1e9; }),
       "Unsupported recovery record: state.savedArrangements[5].settings.layers[1].patch.n"},
      {edited([](Json& p) {
         // Braces around two numbers give a list, here too short for a compact event.
         p["state"]["savedArrangements"][0]["settings"]["layers"][0]["patch"]["events"][0] = {1, 2};
       }),
       "Unsupported recovery record: state.savedArrangements[0].settings.layers[0].patch.events[0]: expected an "
       "event object or a list of 6 to 8 members"},
      {edited([](Json& p) { p["state"]["randomPast"][0]["settings"]["layers"][0]["patch"]["n"] = -4; }),
       "Unsupported recovery record: state.randomPast[0].settings.layers[0].patch.n"},
      {edited([](Json& p) { p["state"]["draft"]["n"] = 1e9; }), "Unsupported recovery record: state.draft.n"},
      {edited([](Json& p) {
         Json& layers = p["state"]["studio"]["layers"];
         layers.push_back(layers[0]);
       }),
       "Unsupported recovery record: state.studio.layers: expected at most 12 layers"},
      {edited([](Json& p) { p["state"]["undo"].push_back(p["state"]["undo"][0]); }),
       "Unsupported recovery record: state.undo: expected at most 10 elements"},
      {edited([](Json& p) {
         // These braces give an object with the member "layers", not a list of lists, which is why
         // a list is asked for.
         p["state"]["undo"] = {{"layers", "many"}};
       }),
       "Unsupported recovery record: state.undo: expected a list"},
      {edited([](Json& p) { p["state"]["candidatePast"] = "x"; }),
       "Unsupported recovery record: state.candidatePast: expected a list"},
      {edited([](Json& p) { p["state"]["randomFuture"] = 7; }),
       "Unsupported recovery record: state.randomFuture: expected a list"},
      {edited([](Json& p) { p["state"]["shelf"] = Json::object(); }),
       "Unsupported recovery record: state.shelf: expected a list"},
      {edited([](Json& p) { p["state"]["patternDeck"] = 3; }),
       "Unsupported recovery record: state.patternDeck: expected a list of [key, value] pairs"},
      {edited([](Json& p) { p["state"]["textTakeHistory"][0][1] = -1; }),
       "Unsupported recovery record: state.textTakeHistory[0][1]: expected a whole number from 0"},
      {edited([](Json& p) { p["state"]["all"][1] = 96; }), "Missing sound: state.all[1]: no sound at 96"},
      {edited([](Json& p) { p["state"]["shelf"][0]["entry"] = 1.5; }),
       "Missing sound: state.shelf[0].entry: no sound at 1.5"},
      {edited([](Json& p) { p["state"]["candidatePast"][0]["entries"][0] = "0"; }),
       "Missing sound: state.candidatePast[0].entries[0]: no sound at a non-number"},
      {std::string(100, '[') + std::string(100, ']'),
       "Unsupported recovery record: packet: nested deeper than 64 levels"},
      {edited([](Json& p) { p["state"]["fields"]["kind"] = Json::parse(std::string(70, '[') + std::string(70, ']')); }),
       "Unsupported recovery record: packet: nested deeper than 64 levels"},
      {edited([](Json& p) { p["state"]["padding"] = std::string(1300000, 'x'); }),
       "Unsupported recovery record: packet: larger than 1200000 characters"},
      {std::string("{\"pool\":[],\"state\":{\"version\":1}}\0x", 36),
       "Unsupported recovery record: packet: holds a NUL byte"},
  };
  for (const auto& row : rows) {
    auto r = unpackRecoveryText(row.text);
    // ASSERT stops the whole test at the first text accepted, because there would be no error to
    // read below.
    ASSERT_FALSE(r.ok()) << row.message;
    // Compares only as much as the row spells out, so a row may stop before the details of a
    // message.
    EXPECT_EQ(r.error().substr(0, row.message.size()), row.message) << r.error();
  }
}

TEST(RecoveryPacket, LongTextCountsCharactersAsThePageDoes) {
  // 500,000 three-byte characters are 1.5 MB but 500,000 characters: within the limit.
  std::string wide;
  // Three UTF-8 bytes for one character inside the BMP, hence one UTF-16 code unit.
  for (int i = 0; i < 500000; ++i) wide += "\xe3\x81\x82";
  Json state = fixture::heavyState();
  state["latestActivity"] = wide;
  EXPECT_EQ(unpacked(packed(state))["latestActivity"], wide);
}

TEST(RecoveryPacket, PackingRefusesWhatUnpackingWould) {
  Json state = fixture::heavyState();
  state["studio"]["layers"][0]["patch"]["n"] = 1e9;
  EXPECT_FALSE(packRecovery(state).ok());
  // Starts afresh so that the version is the only thing wrong.
  state = fixture::heavyState();
  state["version"] = 2;
  EXPECT_EQ(packRecovery(state).error(), "Unsupported recovery record: state.version: expected 1");
  // Text that does not parse is reported as the work state, not as a recovery record, since no
  // packet exists yet.
  EXPECT_EQ(packRecoveryText("[1,").error(), "work state: not valid JSON");
  EXPECT_EQ(packRecoveryText(fixture::freshState().dump()).value(), "null");
}

}  // namespace
}  // namespace plinkwell
