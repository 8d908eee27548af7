/*
 * Decides whether typed text calls the mascot by name and whether its length permits an answer.
 * The name test strips closing marks, drops white space, lowercases the rest and compares it with
 * fixed spellings.
 */
#include "mascot/robot_name.h"

#include <array>
#include <string>

#include "text/text_chars.h"

namespace plinkwell {

namespace {

bool isClosingMark(char32_t c) { return c == U'.' || c == U'!' || c == U'?' || c == U'。' || c == U'！' || c == U'？'; }

// Hyphen-minus, hyphen, non-breaking hyphen, figure dash, en dash, minus sign.
bool isNameDash(char32_t c) {
  return c == U'-' || c == U'\u2010' || c == U'\u2011' || c == U'\u2012' || c == U'\u2013' || c == U'\u2212';
}

}  // namespace

bool isRobotName(std::u32string_view text) {
  while (!text.empty() && isClosingMark(text.back())) text.remove_suffix(1);
  std::u32string key;
  for (char32_t c : text)
    if (!isJsSpace(c)) key.push_back(lowerChar(c));
  for (std::u32string_view name : {U"raruvazud", U"daziz"}) {
    if (key == name) return true;
    // The size test allows nothing between name and suffix: "dazizvq" is 5 + 2 characters.
    if (key.size() == name.size() + 2 && key.starts_with(name) && key.ends_with(U"vq")) return true;
  }
  if (key == U"vq01") return true;
  // Five characters leave room for exactly one dash, as in "vq-01".
  return key.size() == 5 && key.starts_with(U"vq") && isNameDash(key[2]) && key.ends_with(U"01");
}

bool robotTextFits(std::u32string_view text) {
  const size_t units = utf16Length(text);
  return units >= 1 && units <= 200;
}

}  // namespace plinkwell
