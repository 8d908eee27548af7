// Calls by name and the length limit of the mascot's input.
#include "mascot/robot_name.h"

#include <gtest/gtest.h>

#include <string>

#include "text/text_chars.h"

namespace plinkwell {
namespace {

// The rows fix the grammar: case is ignored, spaces may fall inside the name, and marks may only
// trail. One "vq" may follow the name but does not count alone, and between "vq" and "01" at most
// one dash may stand. Any further word rejects the text.
TEST(RobotName, NameInEitherEditionWithMarksSpacesAndCase) {
  const std::vector<std::pair<std::u32string, bool>> rows{
      {U"Raruvazud VQ!", true},
      {U"raruvazud", true},
      {U"RARUVAZUDVQ", true},
      {U"Raru vazud  vq ?!。", true},
      {U"dazizVQ", true},
      {U"daziz。", true},
      {U"daziz？", true},
      {U"VQ-01", true},
      {U"vq\u201101", true},  // non-breaking hyphen
      {U"vq\u201001", true},
      {U"vq\u201201", true},
      {U"vq\u201301", true},
      {U"VQ\u221201", true},
      {U"vq 01", true},
      {U"vq01!!", true},
      {U"Raruvazud VQ please", false},
      {U"vq--01", false},
      {U"vq\u201401", false},  // em dash is not among the dashes
      {U"vq", false},
      {U"daziz vq vq", false},
      {U"!daziz", false},
      {U"raruvazud!?x", false},
      {U"", false},
  };
  for (const auto& [text, want] : rows) EXPECT_EQ(isRobotName(text), want) << encodeUtf8(text);
}

TEST(RobotName, LengthCountsUtf16Units) {
  // Each emoji lies outside the basic plane and takes a surrogate pair, so 100 of them fill the
  // limit of 200 exactly and one more letter exceeds it.
  const std::u32string emoji(100, U'🤖');  // 200 units
  const std::vector<std::pair<std::u32string, bool>> rows{
      {U"", false},  {U"a", true},          {std::u32string(200, U'x'), true}, {std::u32string(201, U'x'), false},
      {emoji, true}, {emoji + U"x", false},
  };
  // The printed size counts code points, so the emoji row shows 100 and not 200.
  for (const auto& [text, want] : rows) EXPECT_EQ(robotTextFits(text), want) << text.size();
}

}  // namespace
}  // namespace plinkwell
