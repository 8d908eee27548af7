/*
 * Turns command-line words into the text of one field and decides whether the mascot would answer
 * it. The steps build on each other: join, normalise, then ask for a refusal. The last step
 * neither trims nor normalises, so a lone space handed straight to it is reported as lacking a
 * letter, not as empty.
 */
#include "typed_text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "mascot/robot_name.h"
#include "text/text_chars.h"

namespace plinkwell::cli {
namespace {

/// The page's /[\p{L}\p{N}]/u: a letter or a number of any script.
bool isLetterOrDigit(char32_t c) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
      return true;
    default:
      return false;
  }
}

constexpr Label emptyText{"robot: TEXT is empty; the mascot answers only text with a letter or a digit.",
                          "robot: TEXT が空です。文字か数字を含む言葉にだけ答えます。"};
constexpr Label noLetter{"robot: TEXT has no letter or digit; the mascot answers only text with one.",
                         "robot: TEXT に文字も数字もありません。文字か数字を含む言葉にだけ答えます。"};
constexpr Label tooLong{"robot: TEXT is longer than 200 characters; the mascot answers only shorter text.",
                        "robot: TEXT が200文字を超えています。それより短い言葉にだけ答えます。"};

}  // namespace

std::string joinedWords(std::span<const std::string> words) {
  std::string joined;
  // The space depends on what has been gathered so far, not on position: "", "a", "b" give "a b",
  // while an empty word after "a" still adds its space.
  for (const std::string& w : words) joined += (joined.empty() ? "" : " ") + w;
  return joined;
}

std::string normalisedText(const std::string& raw) {
  const std::string valid = encodeUtf8(decodeUtf8(raw));
  // utf8proc allocates the result with malloc, hence std::free; on failure it returns null and the
  // valid but unnormalised text is used.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> nfkc(
      utf8proc_NFKC(reinterpret_cast<const utf8proc_uint8_t*>(valid.c_str())), &std::free);
  // A NUL byte ends the text for utf8proc; the page's field cannot hold one either.
  const std::string text = nfkc ? std::string(reinterpret_cast<const char*>(nfkc.get())) : valid;
  // Trimming must follow NFKC, which can itself create outer spaces: U+00A8 becomes a space and a
  // combining mark.
  return encodeUtf8(trimmed(decodeUtf8(text)));
}

std::optional<std::string> robotRefusal(std::string_view text, Lang lang) {
  const std::u32string chars = decodeUtf8(text);
  if (chars.empty()) return std::string(emptyText(lang));
  if (!robotTextFits(chars)) return std::string(tooLong(lang));
  for (char32_t c : chars)
    if (isLetterOrDigit(c)) return std::nullopt;
  return std::string(noLetter(lang));
}

}  // namespace plinkwell::cli
