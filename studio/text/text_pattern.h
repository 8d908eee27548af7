// The small regular-expression dialect the vocabularies are written in, matched in linear
// time (a Pike machine), so that no typed text can make matching slow.
//
// Supported: literals, escapes \s \d \b \. and the like, classes [..] with ranges and ^,
// groups (?:..), alternation |, quantifiers ? * + {n} {n,} {n,m} (greedy), anchors ^ $ and a
// negative look-ahead (?!x) of one character or class. Matches follow the page's own rule:
// the leftmost match, and at that start the first alternative in written order.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace plinkwell {

struct TextMatch {
  size_t start = 0;
  size_t end = 0;  ///< one past the last matched code point
};

class TextPattern {
 public:
  /// Compiles `source` (UTF-8). With ignoreCase letters match in either case; the vocabulary
  /// writes its patterns in lower case. A malformed source compiles to a pattern that never
  /// matches and reports !valid().
  explicit TextPattern(std::string_view source, bool ignoreCase = false);

  bool valid() const { return valid_; }

  /// True when the whole of `text` matches.
  bool matchesWhole(std::u32string_view text) const;
  /// True when some part of `text` matches.
  bool occursIn(std::u32string_view text) const { return find(text, 0).end != npos; }
  /// The leftmost match that starts at or after `from`; {npos, npos} when there is none.
  TextMatch find(std::u32string_view text, size_t from) const;
  /// Every match scanning left to right, each search starting where the last match ended.
  std::vector<TextMatch> findAll(std::u32string_view text) const;

  static constexpr size_t npos = static_cast<size_t>(-1);

  struct Range {
    char32_t lo, hi;
  };
  struct Inst {
    enum Op { chr, cls, split, jmp, match, wordBoundary, lineStart, lineEnd, notAhead } op;
    char32_t c = 0;
    int x = 0, y = 0;  ///< branch targets; for cls and notAhead x indexes classes_
  };
  struct CharClass {
    std::vector<Range> ranges;
    bool negated = false;
  };

 private:
  bool classHas(const CharClass& k, char32_t c) const;
  bool atomMatches(const Inst& inst, char32_t c) const;
  TextMatch run(std::u32string_view text, size_t from, bool anchored) const;

  std::vector<Inst> prog_;
  std::vector<CharClass> classes_;
  bool ignoreCase_ = false;
  bool valid_ = false;

  friend class PatternCompiler;
};

}  // namespace plinkwell
