// The mascot's texts: every key in both editions, and quips taken in turn per place.
#include "mascot/robot_messages.h"

#include <gtest/gtest.h>

#include <set>

namespace plinkwell {
namespace {

TEST(RobotMessages, EveryTextHasBothEditionsUnderOneKey) {
  std::set<std::string_view> keys;
  for (const RobotMessage& m : robotMessages()) {
    // Insertion reports false for a key already in the set, so a duplicate fails here and is named
    // in the output.
    EXPECT_TRUE(keys.insert(m.key).second) << m.key;
    EXPECT_FALSE(m.text.en.empty()) << m.key;
    EXPECT_FALSE(m.text.ja.empty()) << m.key;
  }
  EXPECT_EQ(robotMessage("dismiss")->en, "I didn’t call");
  EXPECT_EQ(robotMessage("lineDepart")->ja, "ソウデスカ・・・");
  // An unknown key gives a null pointer, not an empty text, so callers have to test the result
  // before reading an edition.
  EXPECT_EQ(robotMessage("nothing"), nullptr);
}

// The count chooses the line: for "walk", count 2 speaks the same words as count 0, so callers can
// pass a running count without reducing it themselves.
TEST(RobotMessages, QuipsAlternatePerPlaceAndUnknownPlacesSpeakAsTheCard) {
  const std::vector<std::tuple<std::string_view, int, std::string_view>> rows{
      {"walk", 0, "ON PATROL. DEFINITELY NOT LOST."},         {"walk", 1, "ON MY THIRD LAP. I STOPPED COUNTING."},
      {"walk", 2, "ON PATROL. DEFINITELY NOT LOST."},         {"nap", 1, "I WAS WORKING BY EAR. WITH MY EYES CLOSED."},
      {"ship", 0, "PACKING NOW. CONTENTS: SOUND."},           {"review", 3, "I PROBABLY GOT LEFT AND RIGHT CORRECT."},
      {"word", 0, "I UNDERSTOOD EVERYTHING. EXCEPT MYSELF."}, {"dice", 1, "I TOOK A WILD GUESS AT MY OWN MANUAL."},
  };
  // Place and count are printed run together, so a failure in the third row reads "walk2".
  for (const auto& [place, count, en] : rows) EXPECT_EQ(robotQuip(place, count).en, en) << place << count;
  EXPECT_EQ(robotQuip("nap", 0).ja, "呼ビマシタカ。寝テイマセン。");
}

}  // namespace
}  // namespace plinkwell
