#include "text/word_spec.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/label.h"

namespace plinkwell {
namespace {

std::optional<WordSpec> parse(Lang lang, const std::string& text, bool asSound = false) {
  return lang == Lang::ja ? wordSpec(text, asSound) : englishWordSpec(text, asSound);
}

/// A token written compactly: letter, gap, stretch, bend, glide and flags c(lick) x (cut)
/// a(ccent) n(asal); weight "heavy" as h.
struct TokenRow {
  const char* ch;
  double gap;
  double stretch;
  double bend;
  const char* glide;
  const char* flags;
};

struct SpecCase {
  Lang lang;
  const char* text;
  const char* kind;
  const char* spec;  // h(eavy) m(etallic) w(ind) i (high) s(top) x (mixed)
  std::vector<TokenRow> tokens;
};

std::string flagsOf(const WordToken& t) {
  std::string f;
  if (t.click) f += 'c';
  if (t.cut) f += 'x';
  if (t.accent) f += 'a';
  if (t.nasal) f += 'n';
  if (t.weight == "heavy") f += 'h';
  return f;
}

std::string flagsOf(const WordSpec& s) {
  std::string f;
  if (s.heavy) f += 'h';
  if (s.metallic) f += 'm';
  if (s.wind) f += 'w';
  if (s.high) f += 'i';
  if (s.stop) f += 's';
  if (s.mixed) f += 'x';
  return f;
}

class WordSpecCases : public testing::TestWithParam<SpecCase> {};

TEST_P(WordSpecCases, ParsesTokensAndTraits) {
  const SpecCase& c = GetParam();
  const auto spec = parse(c.lang, c.text);
  ASSERT_TRUE(spec) << c.text;
  EXPECT_EQ(spec->kind, c.kind) << c.text;
  EXPECT_EQ(flagsOf(*spec), c.spec) << c.text;
  ASSERT_EQ(spec->tokens.size(), c.tokens.size()) << c.text;
  for (size_t i = 0; i < c.tokens.size(); ++i) {
    const WordToken& t = spec->tokens[i];
    const TokenRow& want = c.tokens[i];
    SCOPED_TRACE(std::string(c.text) + " token " + std::to_string(i));
    EXPECT_EQ(t.ch, want.ch);
    EXPECT_NEAR(t.gap, want.gap, 1e-9);
    EXPECT_NEAR(t.stretch, want.stretch, 1e-9);
    EXPECT_EQ(t.bend, want.bend);
    EXPECT_EQ(t.glide, want.glide);
    EXPECT_EQ(flagsOf(t), want.flags);
  }
}

INSTANTIATE_TEST_SUITE_P(
    English, WordSpecCases,
    testing::Values(
        SpecCase{Lang::en, "beep beep", "select", "i", {{"ピ", 0, 1, 0, "", ""}, {"ピ", 0, 1, 0, "", ""}}},
        SpecCase{Lang::en,
                 "tick tick… CLANG!",
                 "cursor",
                 "msx",
                 {{"カ", 0, 0.67, 0, "", "c"}, {"カ", 0, 0.67, 0, "", "c"}, {"ガ", 2.4, 1.32, 0, "", "xanh"}}},
        SpecCase{Lang::en, "Bzzzzzzt", "glitch", "h", {{"ブ", 0, 1.35 + 0.72, 0, "", ""}}},
        SpecCase{Lang::en, "boom", "boom", "h", {{"ド", 0, 1.75, 0, "", "nh"}}},
        SpecCase{Lang::en, "booom", "boom", "h", {{"ド", 0, 1.75 + 0.18, 0, "", "nh"}}},
        // Pending and trailing bends; the spring sound bends up by itself.
        SpecCase{Lang::en, "↓beep boing", "select", "i", {{"ピ", 0, 1, -12, "", ""}, {"ポ", 0, 1.8, 13, "", ""}}},
        SpecCase{
            Lang::en, "beep↑ . boop↓!", "select", "isx", {{"ピ", 0, 1, 12, "", ""}, {"ポ", 0.8, 0.9, -12, "", "xah"}}},
        SpecCase{Lang::en,
                 "whoosh, tick-tock",
                 "dash",
                 "w",
                 {{"ヒ", 0, 2.1, 0, "ュ", ""}, {"カ", 0.8, 0.67, 0, "", "c"}, {"カ", 0, 0.67, 0, "", "c"}}},
        SpecCase{Lang::en, "ka-ching 🎵 42", "hit", "h", {{"ガ", 0, 1.32, 0, "", "nh"}}},
        // An intent replaces the text to parse; the vocabulary lacks "item collect".
        SpecCase{Lang::en, "Item collect!", "coin", "h", {{"ガ", 0, 1.32, 0, "", "nh"}}}));

INSTANTIATE_TEST_SUITE_P(
    Japanese, WordSpecCases,
    testing::Values(
        SpecCase{Lang::ja, "ピピッ", "coin", "is", {{"ピ", 0, 1, 0, "", ""}, {"ピ", 0, 1, 0, "", "x"}}},
        SpecCase{Lang::ja, "かちかち", "select", "m", {{"カ", 0, 1, 0, "", "c"}, {"カ", 0, 1, 0, "", "c"}}},
        // "…" arrives as three full stops after normalisation: 3 × 0.78 beats.
        SpecCase{Lang::ja,
                 "カチカチ...ガンッ",
                 "select",
                 "msx",
                 {{"カ", 0, 1, 0, "", "c"}, {"カ", 0, 1, 0, "", "c"}, {"ガ", 2.34, 1.38, 0, "", "xnh"}}},
        SpecCase{Lang::ja, "ブーーッ", "boom", "hs", {{"ブ", 0, 2.36, 0, "", "xh"}}},
        SpecCase{Lang::ja, "ヒューン", "jump", "wi", {{"ヒ", 0, 1.68 + 0.38, 0, "ュ", "n"}}},
        SpecCase{Lang::ja, "ピ↑・ポ↓!", "coin", "ix", {{"ピ", 0, 1, 12, "", ""}, {"ポ", 0.32, 1, -12, "", "ah"}}},
        // A hint in a text with kanji chooses the purpose and the kana to parse.
        SpecCase{Lang::ja, "爆発の音", "boom", "h", {{"ド", 0, 1.68 + 0.38, 0, "", "nh"}}},
        // Latin letters and other signs are skipped in the Japanese edition.
        SpecCase{Lang::ja, "abc ピッ 😀", "coin", "is", {{"ピ", 0.32, 1, 0, "", "x"}}}));

TEST(WordSpec, KeepsTwelveTokens) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += "beep ";
  EXPECT_EQ(englishWordSpec(text, false)->tokens.size(), 12u);
  // Words after the twelfth token are not looked at, so an unknown one there is harmless.
  EXPECT_TRUE(englishWordSpec(text + "hello", false));
  EXPECT_EQ(wordSpec("ピピピピピピピピピピピピピピピ", false)->tokens.size(), 12u);
}

TEST(WordSpec, RefusesWhatItCannotRead) {
  struct Row {
    Lang lang;
    const char* text;
    bool asSound;
  };
  for (const Row& r : {Row{Lang::en, "", false}, Row{Lang::en, "beep hello", false}, Row{Lang::en, "ピピッ", false},
                       Row{Lang::en, "!!! ... ↑", false}, Row{Lang::en, "1234", false}, Row{Lang::ja, "beep", false},
                       Row{Lang::ja, "温かい", false}, Row{Lang::ja, "・・・", true}, Row{Lang::ja, "   ", false}}) {
    EXPECT_FALSE(parse(r.lang, r.text, r.asSound)) << r.text;
  }
  // With asSound, kanji are skipped instead of refusing the text, and no hint applies.
  const auto asSound = wordSpec("爆発ピッ", true);
  ASSERT_TRUE(asSound);
  EXPECT_EQ(asSound->kind, "coin");
  EXPECT_EQ(englishWordSpec("explosion", true), std::nullopt);
}

TEST(WordSpec, LabelAndSourceTellTheTextApart) {
  const auto spec = englishWordSpec("  Warp  ", false);
  ASSERT_TRUE(spec);
  EXPECT_EQ(spec->label, "Warp");
  EXPECT_EQ(spec->source, "whoosh↑");
  EXPECT_EQ(spec->kind, "teleport");
}

}  // namespace
}  // namespace plinkwell
