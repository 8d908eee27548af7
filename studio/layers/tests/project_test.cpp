/*
 * Checks the project file in both directions, the JavaScript-style number texts it is written
 * with, and the studio records of the page. Most tests start from one sample studio, write it as
 * text, change a member or two and read it back, expecting a refusal, a clamped value or an
 * unchanged studio. Refusals are checked in both languages. Further tests cover oversized, deeply
 * nested and overflowing input, the cutting of names, and the roles that give a layer its
 * translated name.
 */
#include "layers/project.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/classic_patch.h"
#include "engine/rng.h"
#include "engine/synth.h"
#include "layers/js_json.h"
#include "layers/mix.h"

namespace plinkwell {
namespace {

using nlohmann::json;

// Scales the generator's fraction by 2^32 to get a 32-bit word. Two sources with one seed give the
// same words, which the round-trip test relies on.
WordSource seeded(uint32_t seed) {
  return [r = rng(seed)]() mutable { return static_cast<uint32_t>(r() * 4294967296.0); };
}

// The values lie within the loading ranges, so a round trip has nothing to clamp. The second
// layer's name matches its role and ordinal, or the role would be dropped on opening.
Studio sample() {
  Studio s;
  auto words = seeded(1);
  s.layers.push_back(makeLayer(patch("coin", "pulse", 0, 100, 5), "Arpeggio", words, 0, -6, 0));
  s.layers.push_back(makeLayer(patch("boom", "fm", -3, 100, 6), "Tail 2", words, 120, -11.5, 33.3));
  s.layers[1].autoRole = AutoRole{"tail", 2};
  s.layers[1].solo = true;
  s.gain = -2;
  s.format = "mono";
  return s;
}

// Parsing into plain json sorts the members by name, so the edited files below also show that
// reading does not depend on their order.
json sampleFile() { return json::parse(projectText(sample())); }

/// A file with one change applied to it.
json changed(const std::function<void(json&)>& edit) {
  // Each call starts from a new sample, so one row's edit cannot reach the next.
  json j = sampleFile();
  edit(j);
  return j;
}

TEST(ProjectText, WritesTheFileInTheStoredOrderWithTwoSpaces) {
  const std::string text = projectText(sample());
  // rfind with position 0 tests whether the text starts this way. The expected part stops before
  // the id.
  EXPECT_EQ(text.rfind("{\n  \"app\": \"vq-plinkwell\",\n  \"version\": 1,\n  \"layers\": [\n    {\n      \"id\": ", 0),
            0u)
      << text.substr(0, 200);
  EXPECT_NE(text.find("\"pan\": 33.3,"), std::string::npos);
  EXPECT_NE(text.find("\"autoRole\": {\n        \"role\": \"tail\",\n        \"ordinal\": 2\n      }"),
            std::string::npos);
  // The last 32 characters: gain, format and the closing brace, with no line break after it.
  EXPECT_EQ(text.substr(text.size() - 32), "\"gain\": -2,\n  \"format\": \"mono\"\n}");
}

TEST(JsNumbers, AsJavaScriptWritesThem) {
  // The text is the shortest that reads back as the same double, so 0.1 + 0.2 needs 17 digits.
  // Exponents start at 1e21 and below 1e-6, and negative zero loses its sign.
  struct Row {
    double v;
    const char* text;
  } rows[] = {{0.1, "0.1"},
              {-0.0, "0"},
              {33.3, "33.3"},
              {1e21, "1e+21"},
              {1e20, "100000000000000000000"},
              {1.5e-7, "1.5e-7"},
              {0.000001, "0.000001"},
              {0.1 + 0.2, "0.30000000000000004"},
              {-2.5, "-2.5"},
              {123456789.125, "123456789.125"},
              {5e-324, "5e-324"},
              {1.7976931348623157e308, "1.7976931348623157e+308"}};
  for (const Row& r : rows) EXPECT_EQ(jsNumberText(r.v), r.text);
  // Rounding goes by the value as stored. 1.125 is an exact tie and goes up to 1.13, while 2.675
  // and 9.995 are stored slightly below the tie and go down. A negative value that rounds to zero
  // keeps its sign, but negative zero itself does not.
  struct Fixed {
    double v;
    int digits;
    const char* text;
  } fixed[] = {{1.125, 2, "1.13"}, {-1.125, 2, "-1.13"}, {0.25, 1, "0.3"},    {2.675, 2, "2.67"}, {-0.001, 2, "-0.00"},
               {-0.0, 2, "0.00"},  {9.995, 2, "9.99"},   {99.96, 1, "100.0"}, {0.5, 0, "1"},      {-3.7, 1, "-3.7"}};
  for (const Fixed& f : fixed) EXPECT_EQ(jsToFixed(f.v, f.digits), f.text) << f.v;
}

TEST(ReadProject, RoundTripKeepsEverythingButTheIds) {
  const Studio before = sample();
  // Another seed than the sample's, so that the ids can be seen to be new.
  auto opened = readProject(projectText(before), Lang::en, seeded(2));
  ASSERT_TRUE(opened) << opened.error();
  ASSERT_EQ(opened->layers.size(), 2u);
  EXPECT_EQ(opened->gain, -2);
  EXPECT_EQ(opened->format, "mono");
  for (size_t i = 0; i < 2; ++i) {
    const Layer& a = before.layers[i];
    const Layer& b = opened->layers[i];
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.patch, b.patch);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.db, b.db);
    EXPECT_EQ(a.pan, b.pan);
    EXPECT_EQ(a.solo, b.solo);
    EXPECT_EQ(a.autoRole, b.autoRole);
  }
  // Compared sample for sample without tolerance, as equal recipes and settings must render alike.
  EXPECT_EQ(renderMix(before).data, renderMix(*opened).data);
  // Written again, only the ids and the recipes' member order differ; a second trip is stable.
  const std::string again = projectText(*opened);
  // The same seed as for the first opening, so the new ids come out equal and the two texts can be
  // compared whole.
  auto twice = readProject(again, Lang::en, seeded(2));
  ASSERT_TRUE(twice);
  EXPECT_EQ(projectText(*twice), again);
  // The first opening changes the member order to the one rebuiltRecipe uses, with fx right after
  // voice and sweep first in it.
  EXPECT_NE(again.find("\"patch\": {\n        \"kind\": \"coin\",\n        \"voice\": \"pulse\",\n        \"fx\": {\n  "
                       "        \"sweep\""),
            std::string::npos);
}

// One edit that makes the file unacceptable and the message expected in each language. `what`
// names the row when a check fails.
struct Refused {
  const char* what;
  std::function<void(json&)> edit;
  const char* en;
  const char* ja;
};

TEST(ReadProject, RefusalsInBothEditions) {
  const char* unsupported[] = {"Unsupported project format.", "対応していないプロジェクト形式です。"};
  const char* invalid[] = {"Invalid layer data.", "レイヤーのデータが不正です。"};
  const Refused rows[] = {
      {"wrong app", [](json& j) { j["app"] = "vq-retro"; }, unsupported[0], unsupported[1]},
      {"wrong version", [](json& j) { j["version"] = 2; }, unsupported[0], unsupported[1]},
      {"version as text", [](json& j) { j["version"] = "1"; }, unsupported[0], unsupported[1]},
      {"layers not a list", [](json& j) { j["layers"] = json::object(); }, unsupported[0], unsupported[1]},
      {"13 layers",
       [](json& j) {
         while (j["layers"].size() < 13) j["layers"].push_back(j["layers"][0]);
       },
       unsupported[0], unsupported[1]},
      {"not an object", [](json& j) { j = json::array(); }, unsupported[0], unsupported[1]},
      {"unknown purpose", [](json& j) { j["layers"][1]["patch"]["kind"] = "laser"; }, invalid[0], invalid[1]},
      {"unknown voice", [](json& j) { j["layers"][0]["patch"]["voice"] = "kazoo"; }, invalid[0], invalid[1]},
      {"no events", [](json& j) { j["layers"][0]["patch"]["events"] = json::array(); }, invalid[0], invalid[1]},
      {"17 events",
       [](json& j) {
         auto& ev = j["layers"][0]["patch"]["events"];
         while (ev.size() < 17) ev.push_back(ev[0]);
       },
       invalid[0], invalid[1]},
      {"an event that is a number", [](json& j) { j["layers"][0]["patch"]["events"][0] = 3; }, invalid[0], invalid[1]},
      {"n as text", [](json& j) { j["layers"][0]["patch"]["n"] = "11040"; }, invalid[0], invalid[1]},
      {"no seed", [](json& j) { j["layers"][0]["patch"].erase("seed"); }, invalid[0], invalid[1]},
      {"layer not an object", [](json& j) { j["layers"][0] = "coin"; }, invalid[0], invalid[1]},
      {"match member", [](json& j) { j["layers"][1]["patch"]["match"] = json::object(); },
       "This file uses reference-resynthesis layers from Preview 09 and cannot be opened here.",
       "試作09の再合成レイヤーを含むため、この版では開けません。"},
  };
  for (const Refused& row : rows) {
    const json file = changed(row.edit);
    for (Lang lang : {Lang::en, Lang::ja}) {
      ProjectRefusal refusal;
      // The message has to come back both as the error and in the refusal record.
      auto r = validateProject(file, lang, seeded(3), &refusal);
      ASSERT_FALSE(r) << row.what;
      EXPECT_EQ(r.error(), lang == Lang::en ? row.en : row.ja) << row.what;
      EXPECT_EQ(refusal.message, r.error());
    }
  }
}

TEST(ReadProject, ClampsAndDefaults) {
  const json file = changed([](json& j) {
    // Above the range, so it is clamped to 12, whereas a value of the wrong kind, such as the name
    // 7 further down, gives way to a default.
    j["gain"] = 20;
    j["format"] = "Mono";
    json& a = j["layers"][0];
    a["offset"] = 12.6;
    a["pan"] = 33.3;
    a["db"] = -100;
    // The text "true" is not the JSON value true, so the switch stays off.
    a["mute"] = "true";
    a["lock"] = true;
    a["name"] = 7;
    a["patch"]["seed"] = -1;
    a["patch"]["fx"]["filter"] = 1000000;
    a["patch"]["fx"].erase("release");
    a["patch"]["fx"]["extra"] = 3;
    a["patch"]["pitch"] = "4";
    a["patch"]["n"] = 100.4;
    a["patch"]["editGainDb"] = 9;
    // The start is pulled back to 0.997 first, then the end is raised above it to 1. The curve
    // goes up to 0.1, the absent level becomes 1 and the unknown voice is dropped.
    a["patch"]["events"][0] = {{"start", 0.999}, {"end", 0.5}, {"voice", "kazoo"}, {"curve", 0}};
    json& b = j["layers"][1];
    // A number given as text is not converted: the offset becomes 0 and not 100. The erased db
    // becomes -6.
    b["offset"] = "100";
    b.erase("db");
    b["name"] = "Tail 3";  // the role no longer fits the name
  });
  for (Lang lang : {Lang::en, Lang::ja}) {
    auto r = validateProject(file, lang, seeded(4));
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->gain, 12);
    EXPECT_EQ(r->format, "stereo");
    const Layer& a = r->layers[0];
    EXPECT_EQ(a.offset, 13);
    EXPECT_EQ(a.pan, 33.3);
    EXPECT_EQ(a.db, -60);
    EXPECT_FALSE(a.mute);
    EXPECT_TRUE(a.lock);
    EXPECT_EQ(a.name, lang == Lang::en ? "Layer" : "レイヤー");
    EXPECT_EQ(a.patch.seed, 4294967295u);
    EXPECT_EQ(a.patch.fx.filter, 18000);
    // The expected value uses the folded seed, because the reader builds its reference recipe
    // after turning -1 into 4294967295.
    EXPECT_EQ(a.patch.fx.release, patch("coin", "pulse", 0, 100, 4294967295u).fx.release);
    EXPECT_EQ(a.patch.pitch, 0);
    EXPECT_EQ(a.patch.n, 480);
    EXPECT_EQ(a.patch.editGainDb, editorGainMax);
    const Event& e = a.patch.events[0];
    EXPECT_EQ(e.start, 0.997);
    EXPECT_EQ(e.end, 1);
    EXPECT_EQ(e.curve, 0.1);
    EXPECT_EQ(e.level, 1);
    EXPECT_FALSE(e.voice);
    const Layer& b = r->layers[1];
    EXPECT_EQ(b.offset, 0);
    EXPECT_EQ(b.db, -6);
    EXPECT_FALSE(b.autoRole);
    // With the role gone, the typed name is shown as it is, in Japanese too.
    EXPECT_EQ(localizedLayerName(b, Lang::ja), "Tail 3");
  }
}

TEST(ReadProject, AutomaticRolesFollowTheNameInEitherEdition) {
  // The name and the ordinal must agree. "Tail 13" does match its ordinal, so that row fails on
  // the limit of 12 alone. The Japanese label is kept whatever language the project is opened in.
  struct Row {
    const char* name;
    json role;
    bool kept;
  } rows[] = {
      {"Tail 2", {{"role", "tail"}, {"ordinal", 2}}, true},    {"余韻 2", {{"role", "tail"}, {"ordinal", 2}}, true},
      {"Tail", {{"role", "tail"}, {"ordinal", 1}}, true},      {"Tail 1", {{"role", "tail"}, {"ordinal", 1}}, false},
      {"Tail 2", {{"role", "tail"}, {"ordinal", 2.5}}, false}, {"Tail 13", {{"role", "tail"}, {"ordinal", 13}}, false},
      {"Tail 2", {{"role", "wobble"}, {"ordinal", 2}}, false}, {"My tail", {{"role", "tail"}, {"ordinal", 1}}, false},
  };
  for (const Row& row : rows) {
    const auto kept = retainAutoRole(row.role, json(row.name));
    EXPECT_EQ(kept.has_value(), row.kept) << row.name;
  }
  Studio s = sample();
  EXPECT_EQ(localizedLayerName(s.layers[1], Lang::ja), "余韻 2");
  EXPECT_EQ(localizedLayerName(s.layers[0], Lang::ja), "Arpeggio");
}

TEST(ReadProject, EmptyLayerListOpensAsAnEmptyStudio) {
  auto r =
      readProject(R"({"app":"vq-plinkwell","version":1,"layers":[],"gain":-7.5,"format":"mono"})", Lang::en, seeded(5));
  ASSERT_TRUE(r) << r.error();
  EXPECT_TRUE(r->layers.empty());
  EXPECT_EQ(r->gain, -7.5);
  EXPECT_EQ(r->format, "mono");
}

TEST(ReadProject, HostileTexts) {
  const std::string good = projectText(sample());
  std::string huge = good;
  // Trailing spaces leave the JSON valid, so the size is the one ground for refusing it.
  huge.append(projectSizeLimit, ' ');
  // The brackets are never closed, but the depth limit is reached before the parser gets to the
  // end of the text.
  std::string deep(100000, '[');
  std::string wide = R"({"app":"vq-plinkwell","version":1,"layers":[)";
  // The zeros are no layers either. The message shows that the count is refused before the entries
  // are looked at.
  for (int i = 0; i < 1000000; ++i) wide += i ? ",0" : "0";
  wide += "]}";
  std::string overflow = good;
  // The ten characters replaced are the whole member with its value. 1e400 lies beyond the largest
  // double, about 1.8e308.
  overflow.replace(overflow.find("\"gain\": -2"), 10, "\"gain\": 1e400");
  std::string overflowN = good;
  // The old number becomes the value of an unused member x, which keeps the text valid JSON.
  overflowN.replace(overflowN.find("\"n\": "), 5, "\"n\": -1e999, \"x\": ");

  struct Row {
    const std::string& text;
    const char* en;
  } rows[] = {
      {huge, "The project file is too large."},
      {deep, "The JSON text is nested too deeply."},
      {wide, "Unsupported project format."},
      {overflowN, "Invalid layer data."},
  };
  for (const Row& row : rows) {
    auto r = readProject(row.text, Lang::en, seeded(6));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), row.en);
  }
  auto notJson = readProject("{\"app\": ", Lang::ja, seeded(6));
  ASSERT_FALSE(notJson);
  // The parser's words come through untranslated although Japanese was asked for.
  EXPECT_NE(notJson.error().find("parse error"), std::string::npos) << notJson.error();
  // A number too large for a double reads as JSON.parse's Infinity would: not a finite number.
  auto r = readProject(overflow, Lang::en, seeded(6));
  ASSERT_TRUE(r) << r.error();
  // A gain that is not finite falls back to 0, while the same in n refuses the layer above, since
  // a recipe cannot do without its length.
  EXPECT_EQ(r->gain, 0);
}

}  // namespace
}  // namespace plinkwell

namespace plinkwell {
namespace {

TEST(LayerNames, CutTo48Utf16UnitsAsThePageCounts) {
  // Three bytes in UTF-8 but one UTF-16 unit, so counting bytes would cut far too early.
  const std::string kana = "あ";                 // one unit
  const std::string emoji = "\xF0\x9F\x8E\xB5";  // U+1F3B5, a surrogate pair
  std::string long47;
  for (int i = 0; i < 47; ++i) long47 += kana;
  EXPECT_EQ(cutUtf16(long47 + kana + kana, 48), long47 + kana);
  // The pair would straddle the cut: it goes whole, never half.
  EXPECT_EQ(cutUtf16(long47 + emoji, 48), long47);
  // 46 letters and a pair make exactly 48 units, so the pair stays and the "b" goes.
  EXPECT_EQ(cutUtf16(std::string(46, 'a') + emoji + "b", 48), std::string(46, 'a') + emoji);
  auto r = validateProject(changed([&](json& j) { j["layers"][0]["name"] = long47 + emoji; }), Lang::en, seeded(8));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->layers[0].name, long47);
}

TEST(LayerNames, UnknownRoleShowsTheStoredName) {
  Layer l;
  l.name = "Kept";
  // studioFromJson takes any text as a role key, so a layer may carry one that the role table does
  // not know.
  l.autoRole = AutoRole{"wobble", 2};
  EXPECT_EQ(localizedLayerName(l, Lang::ja), "Kept");
}

TEST(StudioJson, PageRecordsReadBackAndFailuresNameTheirField) {
  const Studio s = sample();
  auto back = studioFromJson(json::parse(jsJsonText(studioToJson(s), 0)));
  ASSERT_TRUE(back) << back.error();
  // Unlike readProject, this reader keeps the ids and the member order, so the whole text has to
  // match.
  EXPECT_EQ(projectText(*back), projectText(s));
  json bad = json::parse(jsJsonText(studioToJson(s), 0));
  bad["layers"][1]["pan"] = "left";
  EXPECT_EQ(studioFromJson(bad).error(), "layers[1].pan: expected a finite number");
  // The pan is still wrong, but the recipe is read before it, so the error now names n.
  bad["layers"][1]["patch"]["n"] = 0;
  // Only the path at the start is compared. The wording after it belongs to the recipe reader.
  EXPECT_EQ(studioFromJson(bad).error().rfind("layers[1].patch.n:", 0), 0u);
}

}  // namespace
}  // namespace plinkwell
