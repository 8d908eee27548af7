// readMood: the moods a text names, in the order it names them, skipping negated ones.
#include <algorithm>

#include "text/mood.h"
#include "text/text_chars.h"
#include "text/text_pattern.h"

namespace plinkwell {
namespace {

// Turns a text into at most four mood ids, in the order the moods are first named without a
// negation. readMood gathers the matches of one mood at a time, asks negated about the text beside
// each match, and sorts the surviving moods by position. The two word tables are built on first
// use and then shared. Their outer index is the index into moodLex, so they have to keep its
// order.
constexpr size_t moodLengthLimit = 200;  // as the page's field counts it
constexpr size_t moodTagLimit = 4;
// Counted in UTF-16 units back from the match and including spaces: "not particularly " takes 17
// of them.
constexpr size_t englishNegationWindow = 38;
constexpr size_t japaneseNegationWindow = 15;

// Puts a backslash before each regex metacharacter so that a table word is matched literally:
// "a.b" becomes "a\.b", whose dot no longer matches other characters.
std::string escaped(std::string_view word) {
  std::string out;
  for (char c : word) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

/// Every mood's words and synonyms as whole-word patterns, in table order.
const std::vector<std::vector<TextPattern>>& englishWordPatterns() {
  static const std::vector<std::vector<TextPattern>> all = [] {
    std::vector<std::vector<TextPattern>> out;
    for (const Mood& mood : moodLex()) {
      std::vector<TextPattern> list;
      const auto add = [&](std::string_view w) { list.emplace_back("\\b" + escaped(w) + "\\b", true); };
      for (std::string_view w : mood.wordsEn) add(w);
      for (const MoodSynonyms& s : moodSynonyms()) {
        if (s.id == mood.id)
          for (std::string_view w : s.en) add(w);
      }
      out.push_back(std::move(list));
    }
    return out;
  }();
  return all;
}

const std::vector<std::vector<std::u32string>>& japaneseWords() {
  static const std::vector<std::vector<std::u32string>> all = [] {
    std::vector<std::vector<std::u32string>> out;
    for (const Mood& mood : moodLex()) {
      std::vector<std::u32string> list;
      // Lowered because japaneseMatches compares plain characters against the lowered text; a
      // capital left in here would not match.
      const auto add = [&](std::string_view w) { list.push_back(lowered(decodeUtf8(w))); };
      for (std::string_view w : mood.wordsJa) add(w);
      for (const MoodSynonyms& s : moodSynonyms()) {
        if (s.id == mood.id)
          for (std::string_view w : s.ja) add(w);
      }
      out.push_back(std::move(list));
    }
    return out;
  }();
  return all;
}

/// The start of the stretch that holds at most `units` UTF-16 units before `end`.
size_t unitsBefore(std::u32string_view s, size_t end, size_t units) {
  size_t start = end;
  size_t used = 0;
  while (start > 0) {
    const size_t w = s[start - 1] >= 0x10000 ? 2 : 1;
    // A character of two units that would pass the limit stays out whole: with 14 of 15 units
    // used, the stretch ends there.
    if (used + w > units) break;
    used += w;
    --start;
  }
  return start;
}

size_t unitsAfter(std::u32string_view s, size_t start, size_t units) {
  size_t end = start;
  size_t used = 0;
  while (end < s.size()) {
    const size_t w = s[end] >= 0x10000 ? 2 : 1;
    if (used + w > units) break;
    used += w;
    ++end;
  }
  return end;
}

// English looks before the match and Japanese after it, where each language puts its negation. The
// negation has to touch the match, apart from spaces and one listed filler: "not very " before a
// word negates it, "not so " does not.
bool negated(std::u32string_view s, const TextMatch& m, Lang lang) {
  if (lang == Lang::ja) {
    static const TextPattern after(
        "^\\s*(?:い?わけじゃない|く?は?ない|かない|じゃない|ではない|ではなく|じゃなく|くなく)");
    const size_t end = unitsAfter(s, m.end, japaneseNegationWindow);
    // The slice begins at the match's end, so the pattern's ^ means "right after the word" and not
    // the start of the text.
    return after.occursIn(s.substr(m.end, end - m.end));
  }
  static const TextPattern before("\\b(?:not|never|no|without)(?:\\s+(?:too|very|that|particularly|being))?\\s*$",
                                  true);
  const size_t start = unitsBefore(s, m.start, englishNegationWindow);
  return before.occursIn(s.substr(start, m.start - start));
}

std::vector<TextMatch> japaneseMatches(std::u32string_view text, const std::u32string& word) {
  std::vector<TextMatch> out;
  // An empty word would be found at `from` without moving it on, and the loop below would not end.
  if (word.empty()) return out;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(word, from);
    if (at == std::u32string_view::npos) break;
    out.push_back({at, at + word.size()});
    from = at + word.size();
  }
  return out;
}

}  // namespace

std::vector<std::string> readMood(std::string_view raw, Lang lang) {
  const std::u32string s = typedText(raw);
  // A text past the limit gives no moods at all; it is not cut to length.
  if (s.empty() || utf16Length(s) > moodLengthLimit) return {};
  // Lower case for the one Latin word of the Japanese lists ("SF", any case); positions
  // stay the same.
  const std::u32string low = lowered(s);
  struct Found {
    size_t position;
    size_t order;
  };
  std::vector<Found> found;
  const auto moods = moodLex();
  for (size_t k = 0; k < moods.size(); ++k) {
    std::vector<TextMatch> matches;
    if (lang == Lang::ja) {
      for (const std::u32string& w : japaneseWords()[k]) {
        const auto more = japaneseMatches(low, w);
        matches.insert(matches.end(), more.begin(), more.end());
      }
    } else {
      for (const TextPattern& p : englishWordPatterns()[k]) {
        const auto more = p.findAll(s);
        matches.insert(matches.end(), more.begin(), more.end());
      }
    }
    // Matches arrive grouped by word, so they are sorted by position to make the loop below meet
    // the earliest mention first.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const TextMatch& a, const TextMatch& b) { return a.start < b.start; });
    for (const TextMatch& m : matches) {
      if (negated(s, m, lang)) continue;
      found.push_back({m.start, k});
      // One entry per mood is enough. A negated mention is only skipped, so a later plain mention
      // of the same mood still counts, at its own position.
      break;
    }
  }
  // Moods found at the same position keep table order, because they were added in that order and
  // the sort is stable.
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.position < b.position; });
  std::vector<std::string> tags;
  for (const Found& f : found) {
    // The limit applies after sorting, so the moods named latest in the text drop out, not those
    // last in the table.
    if (tags.size() == moodTagLimit) break;
    tags.emplace_back(moods[f.order].id);
  }
  return tags;
}

}  // namespace plinkwell
