#include "text/text_pattern.h"

#include <gtest/gtest.h>

#include "text/text_chars.h"

namespace plinkwell {
namespace {

struct FindCase {
  const char* pattern;
  bool ignoreCase;
  const char* text;
  int start;  // -1: no match
  int end;
};

class PatternFind : public testing::TestWithParam<FindCase> {};

TEST_P(PatternFind, FindsTheLeftmostFirstAlternative) {
  const FindCase& c = GetParam();
  const TextPattern p(c.pattern, c.ignoreCase);
  ASSERT_TRUE(p.valid()) << c.pattern;
  const TextMatch m = p.find(decodeUtf8(c.text), 0);
  if (c.start < 0) {
    EXPECT_EQ(m.end, TextPattern::npos) << c.pattern << " in " << c.text;
  } else {
    EXPECT_EQ(m.start, static_cast<size_t>(c.start)) << c.pattern << " in " << c.text;
    EXPECT_EQ(m.end, static_cast<size_t>(c.end)) << c.pattern << " in " << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternFind,
                         testing::Values(
                             // The first alternative that matches at the leftmost start wins, even when shorter.
                             FindCase{"bo+|bop", false, "bop", 0, 2}, FindCase{"ドン|ドンッ", false, "ドンッ", 0, 2},
                             FindCase{"ドンッ|ドン", false, "ドンッ", 0, 3},
                             // Greedy quantifiers and groups.
                             FindCase{"doors?(?: (?:shuts?|slams?))?", false, "the doors slam", 4, 14},
                             FindCase{"\\.{3,}", false, "a.. b....", 5, 9},
                             // Word boundaries keep whole words whole.
                             FindCase{"\\bdark\\b", true, "darkness", -1, 0},
                             FindCase{"\\bdark\\b", true, "so DARK!", 3, 7},
                             FindCase{"\\b8-bit\\b", true, "an 8-bit tune", 3, 8},
                             // Look-ahead of one character: ピッ not followed by チ.
                             FindCase{"ピッ(?!チ)", false, "ピッチ", -1, 0},
                             FindCase{"ピッ(?!チ)", false, "ピッチとピッ", 4, 6},
                             // Classes, ranges and negation.
                             FindCase{"b[rz]+t?", false, "xbrzzt", 1, 6}, FindCase{"[^a-c]", false, "abcd", 3, 4},
                             FindCase{"\\s+\\d+", false, "wait\u3000 250", 4, 9},
                             FindCase{"^x?\\d+$", true, "X3", 0, 2}, FindCase{"times?\\b|$", false, "3", 1, 1}));

TEST(TextPattern, WholeMatchTriesEveryAlternative) {
  // A shorter first alternative must not hide a longer one that covers the whole word.
  EXPECT_TRUE(TextPattern("bo+|bop").matchesWhole(U"bop"));
  EXPECT_TRUE(TextPattern("clik+").matchesWhole(std::u32string(U"cli") + std::u32string(5000, U'k')));
  EXPECT_FALSE(TextPattern("tick|tik").matchesWhole(U"ticks"));
  EXPECT_TRUE(TextPattern("collect(?:ion)?").matchesWhole(U"collection"));
}

TEST(TextPattern, FindAllContinuesAfterEachMatch) {
  const auto all = TextPattern("\\bbeeps?\\b", true).findAll(U"beep, BEEPS and beeper");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].start, 6u);
  EXPECT_EQ(all[1].end, 11u);
}

TEST(TextPattern, MalformedSourcesNeverMatch) {
  for (const char* bad : {"(abc", "a)", "[abc", "*a", "a{2", "a{99999}", "(?!ab)", "\\"}) {
    const TextPattern p(bad);
    EXPECT_FALSE(p.valid()) << bad;
    EXPECT_FALSE(p.occursIn(U"abc ab a"));
  }
}

TEST(TextPattern, LongRunsDoNotBacktrackExplosively) {
  // Nested repetition over a run that fails at its very end: a backtracking matcher would
  // take quadratic or worse time here; this one stays linear.
  const std::u32string run = U"b" + std::u32string(200000, U'z');
  EXPECT_FALSE(TextPattern("b[rz]+z+t").matchesWhole(run));
  EXPECT_FALSE(TextPattern("(?:z+)+y").occursIn(run));
}

}  // namespace
}  // namespace plinkwell
