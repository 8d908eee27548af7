/*
 * Checks the lookup from typed words to effect rows and the table behind it. The first test goes
 * through the lookup in both languages, while the others walk the table and pass its stored
 * readings to the word parsers, so a bad table entry fails here and not when a user types the
 * word.
 */
#include <gtest/gtest.h>

#include "engine/kinds.h"
#include "text/effect_words.h"
#include "text/word_spec.h"

namespace plinkwell {
namespace {

// Case, outer punctuation, extra spaces, either dash, and endings such as "sfx" or 音 must not
// matter. A row's key is not itself a typed word: "boom" finds nothing, though "explosion" leads
// to the row with that key. A suffix alone finds nothing, and neither does a word of the other
// language.
TEST(EffectWord, FindsRowsByTypedKeyOrWithoutItsSoundSuffix) {
  struct Row {
    Lang lang;
    const char* text;
    const char* key;  // nullptr: no row
  };
  for (const Row& r : {
           Row{Lang::en, "Explosion!", "boom"},
           Row{Lang::en, "explosion sound", "boom"},
           Row{Lang::en, "EXPLOSION sfx", "boom"},
           Row{Lang::en, "  treasure   chest?!", "unlock"},
           Row{Lang::en, "power-up", "power"},
           Row{Lang::en, "power—up", "power"},
           Row{Lang::en, "Coins", "coin"},
           Row{Lang::en, "water drop sound effects", "water"},
           Row{Lang::en, "boom", nullptr},
           Row{Lang::en, "コイン", nullptr},
           Row{Lang::en, "sound", nullptr},
           Row{Lang::ja, "爆発音", "boom"},
           Row{Lang::ja, "爆発の効果音", "boom"},
           Row{Lang::ja, "宝箱！", "unlock"},
           Row{Lang::ja, "水滴。", "water"},
           Row{Lang::ja, "coin", nullptr},
           Row{Lang::ja, "", nullptr},
       }) {
    const EffectRow* row = effectWord(r.text, r.lang);
    if (!r.key) {
      EXPECT_EQ(row, nullptr) << r.text;
    } else {
      ASSERT_NE(row, nullptr) << r.text;
      EXPECT_EQ(row->key, r.key) << r.text;
    }
  }
}

// Readings come in threes or sixes, with equal numbers in both languages. A row added on purpose
// must also raise the expected 36.
TEST(EffectWord, EveryRowIsComplete) {
  ASSERT_EQ(effectWords().size(), 36u);
  for (const EffectRow& row : effectWords()) {
    SCOPED_TRACE(std::string(row.key));
    EXPECT_NE(findKind(row.purpose), nullptr);
    EXPECT_TRUE(row.readingsEn.size() == 3 || row.readingsEn.size() == 6);
    EXPECT_EQ(row.readingsEn.size(), row.readingsJa.size());
    EXPECT_FALSE(row.wordsEn.empty());
    EXPECT_FALSE(row.wordsJa.empty());
  }
}

TEST(EffectWord, EveryStoredReadingParsesAsSound) {
  for (const EffectRow& row : effectWords()) {
    for (std::string_view r : row.readingsEn) EXPECT_TRUE(englishWordSpec(r, true)) << row.key << ": " << r;
    for (std::string_view r : row.readingsJa) EXPECT_TRUE(wordSpec(r, true)) << row.key << ": " << r;
  }
}

TEST(EffectWord, StoredEllipsisIsReadAsThreeStops) {
  // "チキ…ピン": the stored "…" gives the same gap as a typed one after normalisation.
  const auto stored = wordSpec("チキ…ピン", true);
  const auto typed = wordSpec("チキ...ピン", true);
  // Stops here if either parse failed, since the lines below dereference both results.
  ASSERT_TRUE(stored && typed);
  EXPECT_EQ(stored->tokens, typed->tokens);
  EXPECT_NEAR(stored->tokens[2].gap, 2.34, 1e-9);
}

}  // namespace
}  // namespace plinkwell
