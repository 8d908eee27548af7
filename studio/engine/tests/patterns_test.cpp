/*
 * Holds the pattern bank to its fixed tables and random draws. Rows in the bank carry twelve
 * patterns per purpose, some written by hand and some computed from shared gesture forms, and the
 * first tests check both against literal values and bounds. The hint tests derive a short
 * description from a pattern's timing. The deck tests check that patterns are dealt in seeded
 * rounds without repeats, and the last group checks that patternPatch turns a purpose, a choice
 * and a seed into the same recipe on every run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/classic_patch.h"
#include "engine/kinds.h"
#include "engine/pattern_bank.h"
#include "engine/patterns/bank_tables.h"

namespace plinkwell {
namespace {

// Written out here and not read from the bank, so that moving, adding or removing a row fails the
// test. The six newer purposes come last.
constexpr std::array<std::string_view, 30> bankOrder{
    "jump",     "boom",      "power",    "coin",      "hit",     "select",     "alert", "glitch",
    "cursor",   "cancel",    "error",    "countdown", "unlock",  "heal",       "rare",  "clear",
    "puzzle",   "dash",      "fall",     "teleport",  "charge",  "shield",     "block", "motor",
    "gameOver", "extraLife", "doorMech", "pageTurn",  "radioRx", "waterSplash"};

constexpr std::array<std::string_view, 6> newer{"gameOver", "extraLife", "doorMech",
                                                "pageTurn", "radioRx",   "waterSplash"};

bool isNewer(std::string_view kind) { return std::find(newer.begin(), newer.end(), kind) != newer.end(); }

const Pattern& patternOf(std::string_view kind, std::string_view name) {
  const BankRow* row = findBankRow(kind);
  EXPECT_NE(row, nullptr) << kind;
  for (const Pattern& p : row->patterns)
    if (p.name.en == name) return p;
  // An ASSERT cannot be used in a function that returns a value. The failure is recorded and the
  // first pattern returned, so the caller still gets a valid reference.
  ADD_FAILURE() << kind << " has no pattern " << name;
  return row->patterns.front();
}

TEST(PatternBank, RowsFollowBankOrderAndAgreeWithKinds) {
  const auto rows = bank();
  // Has to stop the test on a mismatch, because the loop indexes bankOrder by the bank's own size.
  ASSERT_EQ(rows.size(), bankOrder.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const BankRow& row = rows[i];
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(row.kind, bankOrder[i]);
    const Kind* kind = findKind(row.kind);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(row.group, kind->group);
    EXPECT_EQ(row.hz, kind->hz);
    EXPECT_EQ(row.base, kind->base);
    // Durations come from the kind table except for select, where the bank has its own 0.14.
    EXPECT_EQ(row.duration, row.kind == "select" ? 0.14 : kind->length);
  }
}

TEST(PatternBank, EveryPurposeHasTwelveNamedPatternsWithinBounds) {
  for (const BankRow& row : bank()) {
    SCOPED_TRACE(row.kind);
    ASSERT_EQ(row.patterns.size(), 12u);
    std::set<std::string_view> en, ja;
    // Number of patterns at the front of the row that were written by hand. The older purposes
    // have four and then eight computed ones; the newer ones have twelve.
    const size_t written = isNewer(row.kind) ? 12 : 4;
    for (size_t i = 0; i < row.patterns.size(); ++i) {
      const Pattern& p = row.patterns[i];
      SCOPED_TRACE(p.name.en);
      EXPECT_FALSE(p.name.en.empty());
      EXPECT_FALSE(p.name.ja.empty());
      en.insert(p.name.en);
      ja.insert(p.name.ja);
      const bool isWritten = i < written;
      ASSERT_GE(p.rows.size(), 1u);
      ASSERT_LE(p.rows.size(), isWritten ? 6u : 7u);
      for (size_t r = 0; r < p.rows.size(); ++r) {
        const GestureRow& g = p.rows[r];
        // Row times are fractions of the whole pattern, so they lie from 0 to 1, and a row must
        // have some length.
        EXPECT_GE(g.start, 0);
        EXPECT_GT(g.end, g.start);
        EXPECT_LE(g.end, 1);
        if (r > 0) {
          // Equal starts are allowed: "Shared fanfare" has two rows that begin together at 0.30.
          EXPECT_GE(g.start, p.rows[r - 1].start) << "row " << r << " out of time order";
        }
        // Computed rows skip the pitch and level ranges below, which describe the written tables.
        // Their pitches are products that reach 31.64, beyond the 24 and 26 allowed here.
        if (!isWritten) continue;
        EXPECT_TRUE(g.from >= -21 && g.from <= 24) << g.from;
        EXPECT_TRUE(g.to >= -29 && g.to <= 26) << g.to;
        EXPECT_TRUE(g.level == 1 || (g.level >= 0.23 && g.level <= 0.88)) << g.level;
      }
      if (!isWritten) continue;
      // Only the newer purposes give their patterns a length of their own.
      if (isNewer(row.kind)) {
        EXPECT_TRUE(p.scale == 1 || (p.scale >= 0.62 && p.scale <= 1.4)) << p.scale;
      } else {
        EXPECT_EQ(p.scale, 1);
      }
    }
    // A set drops duplicates, so a size of twelve means that no name is used twice within the
    // purpose.
    EXPECT_EQ(en.size(), 12u) << "English names repeat";
    EXPECT_EQ(ja.size(), 12u) << "Japanese names repeat";
  }
}

TEST(PatternBank, ComputedPatternsCarryTheFormNames) {
  const auto forms = gestureForms();
  ASSERT_EQ(forms.size(), 8u);
  for (const BankRow& row : bank()) {
    if (isNewer(row.kind)) continue;
    // Computed patterns start at index 4 and follow the order of the forms, so form i is pattern 4
    // + i. Reordering the forms would rename patterns and change what a stored choice means.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(row.patterns[4 + i].name.en, forms[i].name) << row.kind;
  }
  EXPECT_EQ(patternBankLabel("jump", 4).ja, "助走から大ジャンプ");
  EXPECT_EQ(patternBankLabel("motor", 11).ja, "駆動音に高い振動を重ねる");
  EXPECT_EQ(patternBankLabel("waterSplash", 11).en, "Bubbles into a last splash");
  // Index 12 is one past the last pattern. Like an unknown purpose, it gives an empty label and
  // not a failure.
  EXPECT_EQ(patternBankLabel("jump", 12).en, "");
  EXPECT_EQ(patternBankLabel("nothing", 0).en, "");
}

struct TellingCase {
  std::string_view kind, name;
  // Rows that leave out the fifth number get the default level, which is 1.
  std::vector<GestureRow> rows;
  double scale;
};

TEST(PatternBank, TellingRowsAreExact) {
  // Compared with exact equality, since both sides come from the same decimal literals and no
  // arithmetic lies between them.
  const std::vector<TellingCase> cases{
      {"jump", "Fast lift", {{0, 1, -5, 17}}, 1},
      {"jump", "Double jump", {{0, 0.29, -4, 9}, {0.36, 1, 7, 23}}, 1},
      {"jump", "Wind-up jump", {{0, 0.18, -12, -14, 0.48}, {0.31, 1, -7, 22}}, 1},
      {"jump", "Triple bounce", {{0, 0.28, -2, 14}, {0.39, 0.58, 0, 11, 0.76}, {0.72, 0.88, 1, 9, 0.48}}, 1},
      {"coin", "Two-note coin", {{0, 0.32, 0, 0}, {0.35, 1, 12, 13}}, 1},
      {"coin", "Single sparkle", {{0, 0.72, 7, 11}}, 1},
      {"coin", "Bouncy triplet", {{0, 0.28, 0, 0}, {0.32, 0.49, 7, 7}, {0.55, 1, 16, 15}}, 1},
      {"coin", "Overlapping glint", {{0, 0.71, 5, 8}, {0.44, 0.99, 12, 15, 0.55}}, 1},
      {"clear",
       "Shared fanfare",
       {{0, 0.28, 0, 0}, {0.30, 1, 12, 12}, {0.30, 1, 19, 19, 0.58}, {0.34, 1, 23, 23, 0.43}},
       1},
      {"gameOver", "Short cutoff", {{0, 0.3, 4, 2}, {0.38, 0.62, -6, -18}}, 0.65},
      {"gameOver", "Power drains away", {{0, 0.98, 10, -29}}, 1.1},
      {"gameOver",
       "Closing cue with dark echo",
       {{0, 0.31, 8, 4}, {0.35, 0.9, -6, -9}, {0.62, 1, -19, -24, 0.4}},
       1.32},
  };
  for (const TellingCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::string(c.name));
    const Pattern& p = patternOf(c.kind, c.name);
    EXPECT_EQ(p.scale, c.scale);
    ASSERT_EQ(p.rows.size(), c.rows.size());
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(p.rows[i].start, c.rows[i].start);
      EXPECT_EQ(p.rows[i].end, c.rows[i].end);
      EXPECT_EQ(p.rows[i].from, c.rows[i].from);
      EXPECT_EQ(p.rows[i].to, c.rows[i].to);
      EXPECT_EQ(p.rows[i].level, c.rows[i].level);
    }
  }
}

TEST(PatternBank, JumpSoftLeadInMatchesTheWorkedExample) {
  const Pattern& p = findBankRow("jump")->patterns[4];
  EXPECT_EQ(p.name.en, "Soft lead-in");
  EXPECT_NEAR(p.scale, 0.8736, 1e-12);
  // These figures are rounded to four decimals at most, hence the tolerance of 5e-5 below, half a
  // unit in the last place. The levels are not computed from other numbers and are compared
  // exactly.
  const std::vector<GestureRow> expected{
      {0.0138, 0.1150, -12.43, 0, 0.37}, {0.1769, 0.2491, 0, 23.73, 0.54}, {0.3028, 0.9032, 23.73, 9.04, 1}};
  ASSERT_EQ(p.rows.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(p.rows[i].start, expected[i].start, 5e-5);
    EXPECT_NEAR(p.rows[i].end, expected[i].end, 5e-5);
    EXPECT_NEAR(p.rows[i].from, expected[i].from, 5e-5);
    EXPECT_NEAR(p.rows[i].to, expected[i].to, 5e-5);
    EXPECT_EQ(p.rows[i].level, expected[i].level);
  }
}

TEST(PatternBank, ComputedPitchesAreNeverClampedAndPeakAtCharge) {
  double largest = 0;
  std::string_view largestKind;
  for (const ExtraPatternRecipe& recipe : extraPatternRecipes()) {
    const BankRow* row = findBankRow(recipe.kind);
    ASSERT_NE(row, nullptr);
    // The factor depends on the purpose's group, so purposes in one group scale their anchors
    // alike.
    const double m = motionVariant(row->group);
    for (size_t i = 0; i < 8; ++i) {
      const GestureForm& form = gestureForms()[i];
      const Pattern& p = row->patterns[4 + i];
      // Length is a product of two parts, one belonging to the purpose and one to the form.
      EXPECT_DOUBLE_EQ(p.scale, recipe.s * form.formDuration);
      // The from and to of a form row are not pitches but positions in the recipe's anchor list.
      // One form therefore gives a different melody for each set of anchors.
      for (size_t r = 0; r < form.rows.size(); ++r) {
        // Equal to the unclamped product: the clamps leave the shipped anchors alone.
        EXPECT_EQ(p.rows[r].from, recipe.anchors[static_cast<size_t>(form.rows[r].from)] * m) << recipe.kind;
        EXPECT_EQ(p.rows[r].to, recipe.anchors[static_cast<size_t>(form.rows[r].to)] * m) << recipe.kind;
        // Tracks the largest pitch by size, whatever its sign, and the purpose it belongs to. With
        // the strict comparison, the first purpose to reach the maximum keeps it.
        for (double v : {p.rows[r].from, p.rows[r].to})
          if (std::abs(v) > largest) largest = std::abs(v), largestKind = recipe.kind;
      }
    }
  }
  EXPECT_NEAR(largest, 31.64, 1e-9);
  EXPECT_EQ(largestKind, "charge");
}

TEST(PatternBank, TimeExponentFollowsPurposeAndGroup) {
  // Row 1 of "Accelerating pulses" starts at 0.221, so its start shows the exponent alone.
  const std::vector<std::pair<std::string_view, double>> cases{{"fall", 0.91},  {"cancel", 0.91}, {"coin", 1.09},
                                                               {"clear", 1.09}, {"jump", 1.02},   {"boom", 1.02},
                                                               {"select", 1.02}};
  // Start times lie below 1, so a smaller exponent makes them later and a larger one earlier:
  // 0.221 becomes about 0.253 with 0.91 and about 0.193 with 1.09. Pattern 5 is the second
  // computed form.
  for (const auto& [kind, c] : cases)
    EXPECT_DOUBLE_EQ(findBankRow(kind)->patterns[5].rows[1].start, std::pow(0.221, c)) << kind;
}

struct HintCase {
  std::string_view kind, name;
  // In order: number of events, whether sounds overlap, and whether there is a long pause.
  PatternTraits traits;
  // Left empty where a case checks just the traits and not the text of the hint.
  std::string_view en, ja;
};

TEST(PatternHint, TellsEventsOverlapAndPauses) {
  // The gaps in "Triple bounce" are 0.11 and 0.14, which is enough for a long pause, while the
  // 0.02 in "Shared fanfare" is not. The two marks do not exclude each other: "Pause, then
  // sparkle" has both.
  const std::vector<HintCase> cases{
      {"jump", "Fast lift", {1, false, false}, "1 events", "1発"},
      {"jump", "Triple bounce", {3, false, true}, "3 events · Long pause", "3発 ・ 長めの間あり"},
      {"clear", "Shared fanfare", {4, true, false}, "4 events · Overlapping sounds", "4発 ・ 音が重なる"},
      // Written patterns whose names promise a gap or an overlap.
      {"extraLife", "Harmonized lift", {2, true, false}, "", ""},
      {"extraLife", "Pause, then sparkle", {3, true, true}, "", ""},
      {"gameOver", "Pause before zero", {3, false, true}, "", ""},
      {"radioRx", "Answer after a gap", {2, false, true}, "", ""},
      {"radioRx", "Crossed channels", {2, true, false}, "", ""},
      {"pageTurn", "Hesitant page turn", {2, false, true}, "", ""},
      {"pageTurn", "Overlapping fold rustle", {3, true, false}, "", ""},
      {"doorMech", "Two latch clicks", {2, false, true}, "", ""},
      {"waterSplash", "Splash with a late drip", {2, false, true}, "", ""},
      {"jump", "Long pause", {3, false, true}, "3 events · Long pause", "3発 ・ 長めの間あり"},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::string(c.name));
    const Pattern& p = patternOf(c.kind, c.name);
    const PatternTraits t = patternTraits(p);
    EXPECT_EQ(t.events, c.traits.events);
    EXPECT_EQ(t.overlapping, c.traits.overlapping);
    EXPECT_EQ(t.longPause, c.traits.longPause);
    if (!c.en.empty()) {
      EXPECT_EQ(patternHint(p, Lang::en), c.en);
      EXPECT_EQ(patternHint(p, Lang::ja), c.ja);
    }
  }
}

TEST(PatternHint, OverlapCountsEveryEarlierRow) {
  // The third row starts inside the first one although the second has already ended.
  const Pattern p{{"", ""}, {{0, 0.9, 0, 0}, {0.1, 0.2, 0, 0}, {0.5, 0.6, 0, 0}}};
  const PatternTraits t = patternTraits(p);
  EXPECT_TRUE(t.overlapping);
  EXPECT_TRUE(t.longPause);  // 0.5 starts 0.3 after the row just before it ends
}

TEST(PatternDeck, PickPatternsIsTheSeededShuffle) {
  // The whole order is pinned, so a change in how the shuffle draws its numbers fails here even if
  // the result is still a valid permutation of 0 to 11.
  EXPECT_EQ(pickPatterns("jump", 0), (std::vector<int>{9, 10, 4, 8, 5, 6, 7, 11, 1, 2, 0, 3}));
  EXPECT_EQ(pickPatterns("coin", 987654321), (std::vector<int>{9, 7, 3, 4, 10, 6, 2, 5, 8, 0, 1, 11}));
}

TEST(PatternDeck, FourDrawsPlayEveryPatternOnceThenANewRoundStarts) {
  // Includes both ends of the 32-bit range. For the largest seed the sum in the loop wraps round,
  // which is well defined for unsigned numbers.
  for (uint32_t seed : {0u, 1u, 77u, 4294967295u}) {
    PatternDeck deck;
    std::set<int> seen;
    for (int call = 0; call < 4; ++call) {
      // The seed only matters when the deck is refilled: later calls with other seeds continue the round.
      const std::vector<int> three = nextPatterns(deck, "jump", call == 0 ? seed : seed + 1000 + call);
      ASSERT_EQ(three.size(), 3u);
      EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
      seen.insert(three.begin(), three.end());
    }
    // Four draws of three make twelve, so reaching twelve different values leaves no room for a
    // repeat within the round.
    EXPECT_EQ(seen.size(), 12u);
    // The used-up deck stays in the map as an empty entry, since at() would throw if it were gone.
    // The refill waits for the next call, which is when a new seed counts.
    EXPECT_TRUE(deck.at("jump").empty());
    const std::vector<int> fresh = pickPatterns("jump", 555);
    EXPECT_EQ(nextPatterns(deck, "jump", 555), std::vector<int>(fresh.begin(), fresh.begin() + 3));
  }
}

TEST(PatternDeck, DecksArePerPurpose) {
  PatternDeck deck;
  const std::vector<int> firstJump = nextPatterns(deck, "jump", 9);
  nextPatterns(deck, "coin", 9);
  nextPatterns(deck, "coin", 9);
  // One draw leaves 12 - 3 = 9 jump patterns, and two draws leave 6 for coin.
  EXPECT_EQ(deck.at("jump").size(), 9u);
  EXPECT_EQ(deck.at("coin").size(), 6u);
  const std::vector<int> order = pickPatterns("jump", 9);
  // The seed 1 has no effect here because jump still has patterns left, so the draw goes on with
  // positions 3 to 5 of the order made by seed 9.
  EXPECT_EQ(nextPatterns(deck, "jump", 1), std::vector<int>(order.begin() + 3, order.begin() + 6));
  EXPECT_EQ(firstJump, std::vector<int>(order.begin(), order.begin() + 3));
}

TEST(PatternDeck, UnknownPurposeLeavesTheDeckAlone) {
  PatternDeck deck{{"jump", {4, 5, 6}}};
  EXPECT_TRUE(nextPatterns(deck, "nothing", 3).empty());
  // The unknown purpose must not leave an empty entry of its own in the map.
  EXPECT_EQ(deck.size(), 1u);
  EXPECT_EQ(deck.at("jump"), (std::vector<int>{4, 5, 6}));
}

TEST(PatternDeck, ARestoredShortDeckIsUsedUpBeforeARefill) {
  PatternDeck deck{{"jump", {4, 5}}};
  // The two that are left are returned as they are and not topped up from a new round, so callers
  // must be ready for fewer than three.
  EXPECT_EQ(nextPatterns(deck, "jump", 3), (std::vector<int>{4, 5}));
  EXPECT_TRUE(deck.at("jump").empty());
  EXPECT_EQ(nextPatterns(deck, "jump", 3).size(), 3u);
}

// Expected values from an independent implementation of the bank's draws.
struct GoldenCase {
  std::string_view kind;
  int choice;
  double len;
  uint32_t seed;
  int n;
  std::vector<std::array<double, 6>> events;  // start, end, from, to, level, curve
};

TEST(PatternPatch, DrawsInTheFixedOrder) {
  // The second jump row shows how timing moves: 0.39 to 0.58 becomes about 0.379 to 0.569, so
  // start and end shift together and the length stays 0.19. Edges at exactly 0 or 1 stay put, as
  // in the last gameOver row, whose end remains 1. One extra or missing draw would shift the
  // values that come after it.
  const std::vector<GoldenCase> cases{
      {"jump",
       3,
       100,
       12345,
       16212,
       {{0, 0.27179534318298104, -1.8544769403291865, 14.175621434324421, 0.92850952109089124, 1.0751015156973154},
        {0.37912193837016822, 0.56912193837016822, -0.19622676367871461, 11.213483525207266, 0.66814768272778025,
         0.97146839939057827},
        {0.73249045881628982, 0.89249045881628986, 1.3885239182505758, 9.5987559067551036, 0.43346306514814492,
         0.83592437261715535}}},
      {"gameOver",
       11,
       150,
       4000000000u,
       78190,
       {{0, 0.3110858580544591, 7.5701240170747042, 3.9904327344149353, 0.89517368137603626, 0.68615259283222263},
        {0.35157591345161199, 0.90157591345161203, -6.0313235334004274, -9.6272661683964547, 0.98307115126634015,
         1.3396518839150668},
        {0.6198435461521149, 1, -19.139257343392821, -24.533518766053021, 0.36607279374264179, 0.98875020212493836}}},
      {"jump",
       4,
       60,
       7,
       9495,
       {{0.017246398166416738, 0.11847259887130078, -11.864015299123711, 0.043810499715618789, 0.33642313483196779,
         0.9804416013881565},
        {0.16375661956038329, 0.23598571357437692, 0.067989147186744953, 23.546181699384466, 0.52102078560115772,
         1.2052104339003562},
        {0.29089276344219306, 0.89126476878745031, 24.10010676631471, 9.8667616286291722, 0.95360497120069343,
         0.98397751442156733}}},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.choice));
    // Pitch is passed as 0, so the event pitches come from the pattern and its draws alone. The
    // length is a percentage, with 100 as the normal duration.
    const Patch p = patternPatch(c.kind, "pulse", 0, c.len, c.seed, c.choice);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.n, c.n);
    ASSERT_EQ(p.events.size(), c.events.size());
    for (size_t i = 0; i < c.events.size(); ++i) {
      const Event& e = p.events[i];
      const auto& x = c.events[i];
      // The small tolerance leaves room for rounding in the last digits. A changed draw would miss
      // by far more.
      EXPECT_NEAR(e.start, x[0], 1e-12);
      EXPECT_NEAR(e.end, x[1], 1e-12);
      EXPECT_NEAR(e.from, x[2], 1e-12);
      EXPECT_NEAR(e.to, x[3], 1e-12);
      EXPECT_NEAR(e.level, x[4], 1e-12);
      EXPECT_NEAR(e.curve, x[5], 1e-12);
    }
  }
}

TEST(PatternPatch, ExactEdgesStayExactAndOtherStartsStayEarly) {
  for (const BankRow& row : bank()) {
    for (int choice = 0; choice < 12; ++choice) {
      const Pattern& pattern = row.patterns[static_cast<size_t>(choice)];
      for (uint32_t seed : {0u, 3u, 99u, 123456789u, 4294967295u}) {
        const Patch p = patternPatch(row.kind, "sine", 2, 100, seed, choice);
        ASSERT_EQ(p.events.size(), pattern.rows.size());
        for (size_t i = 0; i < p.events.size(); ++i) {
          const GestureRow& g = pattern.rows[i];
          const Event& e = p.events[i];
          SCOPED_TRACE(std::string(row.kind) + " " + std::string(pattern.name.en) + " row " + std::to_string(i));
          // A start at exactly 0 gets no random shift, so the sound begins at once. Other starts
          // may move but stop at 0.974, which leaves room for the shortest event: 0.974 + 0.018 is
          // 0.992, still inside the pattern.
          if (g.start == 0) {
            EXPECT_EQ(e.start, 0);
          } else {
            EXPECT_LE(e.start, 0.974);
          }
          if (g.end == 1) {
            EXPECT_EQ(e.end, 1);
          }
          EXPECT_GE(e.end, e.start + 0.018);
          EXPECT_LE(e.end, 1);
          // Patterns set neither a voice per event nor an edit gain. Both stay empty until
          // something else fills them.
          EXPECT_FALSE(e.voice.has_value());
        }
        EXPECT_FALSE(p.editGainDb.has_value());
        EXPECT_EQ(p.kind, row.kind);
        EXPECT_EQ(p.seed, seed);
      }
    }
  }
}

TEST(PatternPatch, LengthStaysBetween45MsAnd3200MsAtAnyDuration) {
  // Start values lie outside the possible range, so the first patch replaces both.
  int shortest = 1 << 30, longest = 0;
  for (const BankRow& row : bank())
    for (int choice = 0; choice < 12; ++choice)
      for (int len = 50; len <= 200; len += 5)
        for (uint32_t seed : {0u, 5u, 2024u, 3000000000u}) {
          const int n = patternPatch(row.kind, "pulse", 0, len, seed, choice).n;
          // There are 48 samples to a millisecond, so 45 ms is 2160 samples and 3200 ms is 153600.
          ASSERT_GE(n, 2160) << row.kind << " " << choice << " " << len;
          ASSERT_LE(n, 153600) << row.kind << " " << choice << " " << len;
          shortest = std::min(shortest, n);
          longest = std::max(longest, n);
        }
  // Both limits are reached, so the clamp is what holds them.
  EXPECT_EQ(shortest, 2160);
  EXPECT_EQ(longest, 153600);
}

struct ReleaseCase {
  std::string_view kind;
  double release;
};

TEST(PatternPatch, ReleaseByPurpose) {
  // Release goes by the purpose and not by the pattern, so choices 0, 7 and 11 must agree.
  // Purposes without a value of their own get 8.
  const std::vector<ReleaseCase> cases{{"select", 5}, {"cursor", 5},   {"clear", 19},  {"heal", 19},
                                       {"motor", 48}, {"boom", 41},    {"power", 11},  {"jump", 8},
                                       {"cancel", 8}, {"gameOver", 8}, {"doorMech", 8}};
  for (const ReleaseCase& c : cases)
    for (int choice : {0, 7, 11})
      EXPECT_EQ(patternPatch(c.kind, "fm", 0, 100, 42, choice).fx.release, c.release) << c.kind;
  // The classic recipe for select keeps release 8 and its own length of 6240 samples, or 130 ms.
  // The release of 5 is therefore set by patternPatch on top of the classic settings.
  EXPECT_EQ(patch("select", "fm", 0, 100, 42).fx.release, 8);
  EXPECT_EQ(patch("select", "fm", 0, 100, 42).n, 6240);
}

TEST(PatternPatch, SettingsComeFromTheClassicRecipe) {
  for (uint32_t seed : {1u, 500u, 88888u}) {
    // gameOver borrows from cancel, which borrows from select: the settings end at select's recipe.
    const Patch classic = patch("select", "triangle", -3, 100, seed);
    // The length is 120 here against 100 for the classic patch, so the comparison also shows that
    // flavor and effects do not depend on it. The seed must be the same for both.
    const Patch over = patternPatch("gameOver", "triangle", -3, 120, seed, 4);
    EXPECT_EQ(over.flavor, classic.flavor);
    EXPECT_EQ(over.fx, classic.fx);
    EXPECT_EQ(over.voice, "triangle");
    EXPECT_EQ(over.pitch, -3);
    const Patch water = patternPatch("waterSplash", "saw", 1, 100, seed, 2);
    EXPECT_EQ(water.flavor, patch("jump", "saw", 1, 100, seed).flavor);
  }
}

TEST(PatternPatch, DerivedPatchIsThePatternOfSeedModTwelve) {
  for (const Kind& kind : kinds()) {
    // A purpose with an empty base is not derived from another one, so patch() does not have to go
    // through the bank for it.
    if (kind.base.empty()) continue;
    // The remainders are 0, 1, 10 and 3, so for older purposes both written and computed patterns
    // are reached.
    for (uint32_t seed : {0u, 13u, 250u, 4294967295u})
      EXPECT_EQ(patch(kind.key, "noise", 4, 100, seed), patternPatch(kind.key, "noise", 4, 100, seed, seed % 12))
          << kind.key << " " << seed;
  }
}

TEST(PatternPatch, UnknownPurposeOrPatternGivesAnEmptyRecipe) {
  // An empty kind is the sign of failure, so callers have to test it before using the patch. 12
  // and -1 lie just outside the valid choices 0 to 11.
  EXPECT_TRUE(patternPatch("nothing", "pulse", 0, 100, 1, 0).kind.empty());
  EXPECT_TRUE(patternPatch("jump", "pulse", 0, 100, 1, 12).kind.empty());
  EXPECT_TRUE(patternPatch("jump", "pulse", 0, 100, 1, -1).kind.empty());
}

}  // namespace
}  // namespace plinkwell
