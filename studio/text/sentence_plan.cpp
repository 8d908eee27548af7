// sentencePlan: a sentence into sound steps and pause steps.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/numbers.h"
#include "text/sentence.h"
#include "text/sentence_lexicon.h"
#include "text/text_chars.h"

namespace plinkwell {
namespace {

// Reads a sentence into an ordered plan of sounds and pauses, or gives an error. tokensOf picks
// the sound and pause words without overlaps, and sentencePlan walks them, reading counts, pause
// lengths and qualities from each token and the text around it. lastPiece and firstPiece cut that
// text at separators so that words of another clause do not count. A broken limit discards the
// steps gathered so far, so an error comes with an empty plan.
constexpr size_t sentenceLengthLimit = 200;  // as the page's field counts it
// Limits the sum of the counts, not the number of steps: "beep 6 times, click 7 times" makes 13
// and is refused. Pauses do not count.
constexpr int sentenceEventLimit = 12;
constexpr int pauseLimitMs = 1500;

struct Token {
  std::string_view id;
  size_t start, end;
};

std::vector<Token> tokensOf(std::u32string_view s, const SentenceLexicon& lex) {
  struct Found {
    size_t start, end, order;
  };
  std::vector<Found> all;
  for (size_t k = 0; k < lex.words.size(); ++k) {
    for (const TextMatch& m : lex.words[k].pattern.findAll(s)) {
      // Drops empty matches, which would become tokens without text.
      if (m.end > m.start) all.push_back({m.start, m.end, k});
    }
  }
  // Earliest first, then longest, then table order. The loop below keeps the first match it meets,
  // so this order decides which sound wins.
  std::sort(all.begin(), all.end(), [](const Found& a, const Found& b) {
    if (a.start != b.start) return a.start < b.start;
    if (a.end - a.start != b.end - b.start) return a.end - a.start > b.end - b.start;
    return a.order < b.order;
  });
  std::vector<Token> kept;
  size_t last = 0;
  for (const Found& f : all) {
    // Skips a match that begins inside a kept one: in "electric crackle" the spark covers 0 to 16,
    // so the noise word "crackle" at 9 is dropped.
    if (f.start < last) continue;
    kept.push_back({lex.words[f.order].id, f.start, f.end});
    last = f.end;
  }
  return kept;
}

// The text after the last separator, which is the part nearest the following token: " then loud "
// gives "loud".
std::u32string_view lastPiece(std::u32string_view text, const TextPattern& separators) {
  size_t from = 0;
  for (const TextMatch& m : separators.findAll(text)) from = m.end;
  return trimmed(text.substr(from));
}

// Without a separator the whole text comes back trimmed; sentencePlan compares against exactly
// that to see whether there was one.
std::u32string_view firstPiece(std::u32string_view text, const TextPattern& separators) {
  const TextMatch m = separators.find(text, 0);
  return trimmed(m.end == TextPattern::npos ? text : text.substr(0, m.start));
}

/// The digits of `text` as a number, held below a value far past every limit.
int digitValue(std::u32string_view text) {
  int value = 0;
  bool any = false;
  for (char32_t c : text) {
    if (!isAsciiDigit(c)) {
      if (any) break;
      continue;
    }
    any = true;
    // Capped at every digit, so a long run of digits cannot overflow the int. Reading stops at the
    // first non-digit after a number, and -1 for "no digits" stays distinct from a written 0.
    value = std::min(100000, value * 10 + static_cast<int>(c - U'0'));
  }
  return any ? value : -1;
}

int countWordValue(std::u32string_view text) {
  static constexpr std::array<std::u32string_view, 12> english{
      U"one", U"two", U"three", U"four", U"five", U"six", U"seven", U"eight", U"nine", U"ten", U"eleven", U"twelve"};
  static constexpr std::array<std::u32string_view, 3> times{U"once", U"twice", U"thrice"};
  // The two-character numbers come first because the search accepts a hit anywhere: "十二回" also
  // contains 十 and 二, and would otherwise give 10 or 2.
  static constexpr std::array<std::u32string_view, 12> kanji{U"十二", U"十一", U"十", U"一", U"二", U"三",
                                                             U"四",   U"五",   U"六", U"七", U"八", U"九"};
  static constexpr std::array<int, 12> kanjiValue{12, 11, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const int digits = digitValue(text);
  if (digits >= 0) return digits;
  const std::u32string low = lowered(text);
  // The count patterns hand over one number word, perhaps after "repeat" or before "times".
  for (size_t i = 0; i < english.size(); ++i) {
    if (low.find(english[i]) == 0) return static_cast<int>(i) + 1;
  }
  for (size_t i = 0; i < times.size(); ++i) {
    if (low.find(times[i]) != std::u32string::npos) return static_cast<int>(i) + 1;
  }
  for (size_t i = 0; i < kanji.size(); ++i) {
    if (low.find(kanji[i]) != std::u32string::npos) return kanjiValue[i];
  }
  return 1;
}

// A count before the sound wins over one after it: "two beeps 3 times" gives 2. With neither, the
// sound plays once.
int readCount(std::u32string_view left, std::u32string_view right, const SentenceLexicon& lex) {
  const TextMatch before = lex.countBefore.find(left, 0);
  if (before.end != TextPattern::npos) return countWordValue(left.substr(before.start, before.end - before.start));
  const TextMatch after = lex.countAfter.find(right, 0);
  if (after.end != TextPattern::npos) return countWordValue(right.substr(after.start, after.end - after.start));
  return 1;
}

// The +1 pattern is tried first, so "quiet loud beep" counts as loud.
int quality(const SentenceQuality& q, std::u32string_view mark) {
  if (q.up.occursIn(mark)) return 1;
  if (q.down.occursIn(mark)) return -1;
  return 0;
}

/// The pause length in ms, or -1 past any limit.
int pauseMs(std::u32string_view tokenText, std::u32string_view left, const SentenceLexicon& lex, Lang lang) {
  const TextMatch m = lex.duration.find(tokenText, 0);
  if (m.end != TextPattern::npos) {
    const std::u32string_view d = tokenText.substr(m.start, m.end - m.start);
    size_t k = 0;
    std::string number;
    while (k < d.size() && (isAsciiDigit(d[k]) || d[k] == U'.')) number.push_back(static_cast<char>(d[k++]));
    while (k < d.size() && isJsSpace(d[k])) ++k;
    // The unit's first character decides: "300ms" stays 300, while "1.5 s" is multiplied by 1000
    // to 1500.
    const bool millis = k < d.size() && (lowerChar(d[k]) == U'm' || d[k] == U'ミ');
    const double value = std::strtod(number.c_str(), nullptr) * (millis ? 1 : 1000);
    // Checked before the cast, since converting a double outside the range of int is undefined.
    if (!std::isfinite(value) || value > 1e9) return -1;
    return static_cast<int>(roundHalfUp(value));
  }
  if (lang == Lang::ja) {
    // In Japanese the word for long or short may stand apart before the token, so the left piece
    // is searched too. The English pause pattern already takes the adjective in.
    std::u32string text(left);
    text += U' ';
    text += tokenText;
    return lex.longPause.occursIn(text) ? 540 : lex.shortPause.occursIn(text) ? 220 : 320;
  }
  return lex.longPause.occursIn(tokenText) ? 540 : lex.shortPause.occursIn(tokenText) ? 220 : 320;
}

}  // namespace

SentencePlan sentencePlan(std::string_view raw, Lang lang) {
  SentencePlan out;
  const std::u32string s = typedText(raw);
  const SentenceLexicon& lex = sentenceLexicon(lang);
  // A negation anywhere rejects the whole sentence: "beep, no click" gives no plan, not a lone
  // beep. `unknown` stays false here, unlike in the case below.
  if (s.empty() || utf16Length(s) > sentenceLengthLimit || lex.negation.occursIn(s)) {
    out.error = TextError::sentenceHelp;
    return out;
  }
  const std::vector<Token> tokens = tokensOf(s, lex);
  // Also true when there are no tokens, so an unrecognised text and one with nothing but pauses
  // end the same way.
  if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.id != "gap"; })) {
    out.error = TextError::sentenceHelp;
    out.unknown = true;
    return out;
  }
  const std::u32string_view text(s);
  for (size_t k = 0; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    // The text on each side reaches only to the neighbouring token, so the stretch between two
    // tokens is seen by both of them.
    const size_t before = k == 0 ? 0 : tokens[k - 1].end;
    const size_t after = k + 1 < tokens.size() ? tokens[k + 1].start : text.size();
    const std::u32string_view token = text.substr(t.start, t.end - t.start);
    const std::u32string_view betweenAfter = text.substr(t.end, after - t.end);
    const std::u32string_view left = lastPiece(text.substr(before, t.start - before), lex.separators);
    const std::u32string_view right = firstPiece(betweenAfter, lex.separators);
    if (t.id == "gap") {
      const int ms = pauseMs(token, left, lex, lang);
      if (ms < 0 || ms > pauseLimitMs) {
        out = {};
        out.error = TextError::sentenceLimit;
        return out;
      }
      // A written length of 0 is accepted but adds no step.
      if (ms > 0) out.plan.push_back({.id = "gap", .ms = ms});
      continue;
    }
    const int count = readCount(left, right, lex);
    out.events += std::max(0, count);
    if (count < 1 || out.events > sentenceEventLimit) {
      out = {};
      out.error = TextError::sentenceLimit;
      return out;
    }
    // The parts are joined with a space so that patterns can match across the joins: for "sweep
    // up" the token is "sweep" and the right piece "up", and together they match the rising bend.
    std::u32string mark(left);
    mark += U' ';
    mark += token;
    // Text between two tokens with no separator in it belongs to the next token's marks.
    const bool nextOwnsIt = k + 1 < tokens.size() && right == trimmed(betweenAfter);
    // In "beep loud click" the word goes to the click alone. In "beep loud, click" the comma makes
    // the right piece shorter than the text between, so the beep keeps it. The last token takes
    // its right piece in either case.
    if (!nextOwnsIt) {
      mark += U' ';
      mark += right;
    }
    SentenceStep step;
    step.id = std::string(t.id);
    step.count = count;
    step.gain = quality(lex.qualities[0], mark);
    step.size = quality(lex.qualities[1], mark);
    step.bend = quality(lex.qualities[2], mark);
    step.pitch = quality(lex.qualities[3], mark);
    out.plan.push_back(std::move(step));
  }
  return out;
}

}  // namespace plinkwell
