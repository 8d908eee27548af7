/*
 * Compiles a small regular-expression dialect into a flat instruction list and runs it over
 * decoded text without backtracking. The constructor decodes the source; PatternCompiler parses it
 * by recursive descent into a tree of nodes, then emits instructions into the pattern's prog_ and
 * classes_. A source that fails to compile leaves both lists empty, and run() reports no match for
 * it. find() and matchesWhole() are two modes of run(), and findAll() repeats find() after each
 * match. The branch order of the emitted splits carries the priority of alternatives, on which
 * run() relies.
 */
#include "text/text_pattern.h"

#include <memory>
#include <utility>

#include "text/text_chars.h"

namespace plinkwell {
namespace {

// One piece of the parsed pattern, where kind decides which fields count: c for literals,
// classIndex for classes and look-aheads, assertOp for assertions, and min, max and a single kid
// for repeats.
struct Node {
  enum Kind { literal, charClass, concat, alternation, repeat, assertion, lookAhead } kind = concat;
  char32_t c = 0;
  int classIndex = 0;
  TextPattern::Inst::Op assertOp = TextPattern::Inst::wordBoundary;
  int min = 0, max = -1;  ///< repeat bounds; -1 is unbounded
  std::vector<std::unique_ptr<Node>> kids;
};

// Repeats are expanded into copies, so absurd counts are refused rather than compiled.
constexpr int maxRepeatCount = 64;

}  // namespace

class PatternCompiler {
 public:
  // Keeps only a view of the source and a reference to the pattern, so both must outlive the
  // compiler.
  PatternCompiler(std::u32string_view src, TextPattern& out) : src_(src), out_(out) {}

  bool compile() {
    auto root = alternation();
    // Parsing stops at a ')' that no group opened, so the position test is what refuses "a)". The
    // failure test has to precede emit(), because a failed quantifier leaves a null kid in the
    // tree.
    if (!root || failed_ || pos_ != src_.size()) return false;
    emit(*root);
    out_.prog_.push_back({TextPattern::Inst::match});
    // Nested counts multiply: (?:(?:a{64}){64}){64} respects the limit for each count yet needs
    // 262144 copies, so the total is limited too.
    return out_.prog_.size() < 100000;
  }

 private:
  using NodePtr = std::unique_ptr<Node>;

  bool more() const { return pos_ < src_.size(); }
  // Gives 0 at the end of the source, so comparisons with a syntax character fail there without a
  // separate test.
  char32_t peek() const { return more() ? src_[pos_] : 0; }

  NodePtr make(Node::Kind kind) {
    auto n = std::make_unique<Node>();
    n->kind = kind;
    return n;
  }

  int addClass(TextPattern::CharClass k) {
    out_.classes_.push_back(std::move(k));
    return static_cast<int>(out_.classes_.size()) - 1;
  }

  // Has to list the same characters as isJsSpace(), or trimming and \s would disagree.
  static TextPattern::CharClass spaceClass() {
    return {{{0x09, 0x0D},
             {0x20, 0x20},
             {0xA0, 0xA0},
             {0x1680, 0x1680},
             {0x2000, 0x200A},
             {0x2028, 0x2029},
             {0x202F, 0x202F},
             {0x205F, 0x205F},
             {0x3000, 0x3000},
             {0xFEFF, 0xFEFF}},
            false};
  }
  static TextPattern::CharClass digitClass() { return {{{U'0', U'9'}}, false}; }
  static TextPattern::CharClass wordClass() {
    return {{{U'0', U'9'}, {U'A', U'Z'}, {U'_', U'_'}, {U'a', U'z'}}, false};
  }

  NodePtr alternation() {
    auto first = concatenation();
    if (peek() != U'|') return first;
    auto alt = make(Node::alternation);
    alt->kids.push_back(std::move(first));
    while (more() && peek() == U'|') {
      ++pos_;
      alt->kids.push_back(concatenation());
    }
    return alt;
  }

  // An empty sequence is valid and matches the empty string, as the second half of "a|" does.
  // After a failed atom the partial result may be returned, since failed_ already dooms the
  // source.
  NodePtr concatenation() {
    auto cat = make(Node::concat);
    while (more() && peek() != U'|' && peek() != U')') {
      auto a = atom();
      if (!a) return cat;
      cat->kids.push_back(quantified(std::move(a)));
    }
    return cat;
  }

  bool readNumber(int& value) {
    if (!more() || !isAsciiDigit(peek())) return false;
    value = 0;
    while (more() && isAsciiDigit(peek())) {
      value = value * 10 + static_cast<int>(peek() - U'0');
      // Stopping at the first value over the limit also keeps the multiplication from overflowing,
      // however many digits follow.
      if (value > maxRepeatCount) return false;
      ++pos_;
    }
    return true;
  }

  // Each further quantifier wraps what is there so far, so "a+?" means an optional "a+" and not a
  // lazy one.
  NodePtr quantified(NodePtr a) {
    while (more()) {
      const char32_t q = peek();
      // These starting values are already those of '*', which is why its branch below is empty.
      int lo = 0, hi = -1;
      if (q == U'?') {
        hi = 1;
      } else if (q == U'*') {
      } else if (q == U'+') {
        lo = 1;
      } else if (q == U'{') {
        ++pos_;
        if (!readNumber(lo)) return fail();
        hi = lo;
        if (peek() == U',') {
          ++pos_;
          // "{2,}" keeps -1 for unbounded, whereas "{2,4}" goes on to read 4.
          hi = -1;
          if (peek() != U'}' && !readNumber(hi)) return fail();
        }
        if (peek() != U'}' || (hi >= 0 && hi < lo)) return fail();
      } else {
        break;
      }
      ++pos_;
      auto r = make(Node::repeat);
      r->min = lo;
      r->max = hi;
      r->kids.push_back(std::move(a));
      a = std::move(r);
    }
    return a;
  }

  // The flag stays set, so callers may carry on parsing after a null result without losing the
  // error.
  NodePtr fail() {
    failed_ = true;
    return nullptr;
  }

  NodePtr classNode(TextPattern::CharClass k) {
    auto n = make(Node::charClass);
    n->classIndex = addClass(std::move(k));
    return n;
  }

  NodePtr escape() {
    if (!more()) return fail();
    const char32_t e = src_[pos_++];
    if (e == U's') return classNode(spaceClass());
    if (e == U'd') return classNode(digitClass());
    if (e == U'w') return classNode(wordClass());
    if (e == U'b') {
      auto n = make(Node::assertion);
      n->assertOp = TextPattern::Inst::wordBoundary;
      return n;
    }
    auto n = make(Node::literal);
    n->c = e == U'n' ? U'\n' : e == U't' ? U'\t' : e;
    return n;
  }

  bool classMember(TextPattern::CharClass& k) {
    char32_t lo = src_[pos_++];
    if (lo == U'\\') {
      if (!more()) return false;
      const char32_t e = src_[pos_++];
      const auto add = [&](const TextPattern::CharClass& extra) {
        k.ranges.insert(k.ranges.end(), extra.ranges.begin(), extra.ranges.end());
      };
      // A predefined class returns before the range check, so it cannot be the lower end of a
      // range.
      if (e == U's') return add(spaceClass()), true;
      if (e == U'd') return add(digitClass()), true;
      if (e == U'w') return add(wordClass()), true;
      lo = e;
    }
    char32_t hi = lo;
    // A hyphen right before the closing bracket is an ordinary character: "[a-]" holds 'a' and
    // '-'.
    if (pos_ + 1 < src_.size() && src_[pos_] == U'-' && src_[pos_ + 1] != U']') {
      hi = src_[pos_ + 1];
      pos_ += 2;
      if (hi < lo) return false;
    }
    k.ranges.push_back({lo, hi});
    return true;
  }

  // "[]" is accepted as an empty class that matches no character, and "[^]" as one that matches
  // any.
  NodePtr bracket() {
    TextPattern::CharClass k;
    if (peek() == U'^') {
      k.negated = true;
      ++pos_;
    }
    while (more() && peek() != U']') {
      if (!classMember(k)) return fail();
    }
    if (!more()) return fail();
    ++pos_;
    return classNode(std::move(k));
  }

  NodePtr group() {
    if (src_.substr(pos_, 2) == U"?:") {
      pos_ += 2;
      auto inner = alternation();
      // The inner parse ends at ')', or at the end of the source when the group is never closed.
      if (peek() != U')') return fail();
      ++pos_;
      return inner;
    }
    if (src_.substr(pos_, 2) == U"?!") {
      pos_ += 2;
      // Just one atom is read, so "(?!ab)" fails because 'b' stands where ')' is expected.
      auto inner = atom();
      if (!inner || peek() != U')') return fail();
      ++pos_;
      auto n = make(Node::lookAhead);
      if (inner->kind == Node::literal) {
        n->classIndex = addClass({{{inner->c, inner->c}}, false});
      } else if (inner->kind == Node::charClass) {
        n->classIndex = inner->classIndex;
      } else {
        return fail();
      }
      return n;
    }
    // Capturing groups are not needed by any vocabulary; they group like (?:..).
    auto inner = alternation();
    if (peek() != U')') return fail();
    ++pos_;
    return inner;
  }

  NodePtr atom() {
    const char32_t c = src_[pos_++];
    switch (c) {
      case U'(':
        return group();
      case U'[':
        return bracket();
      case U'\\':
        return escape();
      case U'^':
      case U'$': {
        auto n = make(Node::assertion);
        n->assertOp = c == U'^' ? TextPattern::Inst::lineStart : TextPattern::Inst::lineEnd;
        return n;
      }
      case U'.':
        // The dot is a negated class of the line terminators, so it needs no instruction of its
        // own.
        return classNode({{{U'\n', U'\n'}, {U'\r', U'\r'}, {0x2028, 0x2029}}, true});
      case U'?':
      case U'*':
      case U'+':
      case U')':
        return fail();
      default: {
        auto n = make(Node::literal);
        n->c = c;
        return n;
      }
    }
  }

  int here() const { return static_cast<int>(out_.prog_.size()); }
  int push(TextPattern::Inst inst) {
    out_.prog_.push_back(inst);
    return here() - 1;
  }

  // Appends the code for one node, so that finishing it means falling through to whatever is
  // emitted next. "a|b" becomes 0 split to 1 or 3, 1 'a', 2 jump to 4, 3 'b', and 4 is what
  // follows.
  void emit(const Node& n) {
    using Inst = TextPattern::Inst;
    switch (n.kind) {
      case Node::literal:
        push({Inst::chr, out_.ignoreCase_ ? lowerChar(n.c) : n.c});
        break;
      case Node::charClass:
        push({Inst::cls, 0, n.classIndex});
        break;
      case Node::assertion:
        push({n.assertOp});
        break;
      case Node::lookAhead:
        push({Inst::notAhead, 0, n.classIndex});
        break;
      case Node::concat:
        for (const auto& k : n.kids) emit(*k);
        break;
      case Node::alternation: {
        std::vector<int> jumps;
        for (size_t i = 0; i < n.kids.size(); ++i) {
          if (i + 1 < n.kids.size()) {
            const int split = push({Inst::split});
            // Targets are patched by index, because emitting the body may reallocate prog_ and
            // invalidate any reference into it.
            out_.prog_[static_cast<size_t>(split)].x = here();
            emit(*n.kids[i]);
            jumps.push_back(push({Inst::jmp}));
            out_.prog_[static_cast<size_t>(split)].y = here();
          } else {
            emit(*n.kids[i]);
          }
        }
        for (int j : jumps) out_.prog_[static_cast<size_t>(j)].x = here();
        break;
      }
      case Node::repeat: {
        const Node& body = *n.kids[0];
        // The required rounds are plain copies, so "a{2,4}" becomes two copies of 'a' followed by
        // two optional ones.
        for (int i = 0; i < n.min; ++i) emit(body);
        if (n.max < 0) {
          // Greedy loop: prefer one more round of the body.
          const int split = push({Inst::split});
          out_.prog_[static_cast<size_t>(split)].x = here();
          emit(body);
          push({Inst::jmp, 0, split});
          out_.prog_[static_cast<size_t>(split)].y = here();
        } else {
          std::vector<int> splits;
          for (int i = n.min; i < n.max; ++i) {
            const int split = push({Inst::split});
            out_.prog_[static_cast<size_t>(split)].x = here();
            splits.push_back(split);
            emit(body);
          }
          // Declining any optional round skips all the later ones as well, so these splits share
          // one exit.
          for (int s : splits) out_.prog_[static_cast<size_t>(s)].y = here();
        }
        break;
      }
    }
  }

  std::u32string_view src_;
  TextPattern& out_;
  size_t pos_ = 0;
  bool failed_ = false;
};

TextPattern::TextPattern(std::string_view source, bool ignoreCase) : ignoreCase_(ignoreCase) {
  const std::u32string src = decodeUtf8(source);
  PatternCompiler compiler(src, *this);
  valid_ = compiler.compile();
  // A failed compile may leave half-built lists, which are dropped here.
  if (!valid_) {
    prog_.clear();
    classes_.clear();
  }
}

bool TextPattern::classHas(const CharClass& k, char32_t c) const {
  bool in = false;
  for (const Range& r : k.ranges) {
    if (c >= r.lo && c <= r.hi) {
      in = true;
      break;
    }
  }
  // Inverts the result for a negated class, so an empty negated one accepts every character.
  return in != k.negated;
}

bool TextPattern::atomMatches(const Inst& inst, char32_t c) const {
  // Literals were lowered in emit(), so only the text character needs it here: "DARK" and "Dark"
  // meet as "dark".
  const char32_t x = ignoreCase_ ? lowerChar(c) : c;
  if (inst.op == Inst::chr) return inst.c == x;
  return classHas(classes_[static_cast<size_t>(inst.x)], x);
}

namespace {
// A live attempt: the next instruction to run and the position where its match began.
struct Thread {
  int pc;
  size_t start;
};
}  // namespace

// A Pike machine: every live thread advances one character at a time, threads are kept in
// priority order and a thread reaching a state an earlier one holds is dropped, so the cost
// is at most (text length) x (program length).
TextMatch TextPattern::run(std::u32string_view text, size_t from, bool whole) const {
  TextMatch best{npos, npos};
  if (!valid_ || from > text.size()) return best;
  const size_t count = prog_.size();
  // Marks hold the generation in which a state was last added, so moving to the next position
  // takes one increment instead of clearing the array. Generations start at 1 because 0 means
  // never added.
  std::vector<uint64_t> seen(count, 0);
  uint64_t generation = 1;
  std::vector<Thread> clist, nlist;
  std::vector<int> stack;

  // Follows the instructions that consume nothing until it reaches ones that test a character or
  // report a match, and only those enter the list. The marks also end loops whose body can match
  // the empty string.
  const auto add = [&](std::vector<Thread>& list, int pc0, size_t pos, size_t start) {
    stack.clear();
    stack.push_back(pc0);
    while (!stack.empty()) {
      const int pc = stack.back();
      stack.pop_back();
      if (seen[static_cast<size_t>(pc)] == generation) continue;
      seen[static_cast<size_t>(pc)] = generation;
      const Inst& inst = prog_[static_cast<size_t>(pc)];
      switch (inst.op) {
        case Inst::jmp:
          stack.push_back(inst.x);
          break;
        case Inst::split:
          // The preferred branch is explored first, so it is pushed last.
          stack.push_back(inst.y);
          stack.push_back(inst.x);
          break;
        case Inst::wordBoundary: {
          // Looks at the whole text even when the search starts later, so a word cut by the start
          // position does not gain a boundary there.
          const bool before = pos > 0 && isWordChar(text[pos - 1]);
          const bool after = pos < text.size() && isWordChar(text[pos]);
          if (before != after) stack.push_back(pc + 1);
          break;
        }
        case Inst::lineStart:
          if (pos == 0) stack.push_back(pc + 1);
          break;
        case Inst::lineEnd:
          if (pos == text.size()) stack.push_back(pc + 1);
          break;
        case Inst::notAhead:
          // Nothing follows the end of the text, so the condition holds there.
          if (pos == text.size() || !atomMatches(inst, text[pos])) stack.push_back(pc + 1);
          break;
        default:
          list.push_back({pc, start});
      }
    }
  };

  bool found = false;
  for (size_t pos = from;; ++pos) {
    // New attempts join behind the carried-over threads under the same generation, so earlier
    // starts take priority. Once a match is found no later start is tried, which makes the result
    // leftmost.
    if (!found && (!whole || pos == from)) add(clist, 0, pos, pos);
    // An empty list alone does not end a search, since an assertion may fail here and hold further
    // on.
    if (clist.empty() && (found || whole || pos >= text.size())) break;
    ++generation;
    nlist.clear();
    for (const Thread& t : clist) {
      const Inst& inst = prog_[static_cast<size_t>(t.pc)];
      if (inst.op == Inst::match) {
        // A match that stops short is skipped so that others can go on: with "bo+|bop" on "bop",
        // the first alternative ends at 2 and the second still reaches 3.
        if (whole && pos != text.size()) continue;
        // Threads ahead of this one are already in nlist and may replace the result later. For
        // "a+" on "aa", it is first 0 to 1, then 0 to 2.
        best = {t.start, pos};
        found = true;
        break;  // lower-priority threads lose to this match
      }
      if (pos < text.size() && atomMatches(inst, text[pos])) add(nlist, t.pc + 1, pos + 1, t.start);
    }
    std::swap(clist, nlist);
    // The end position gets a full pass before this exit, because a match is noticed one step
    // after its last character.
    if (pos >= text.size()) break;
  }
  return best;
}

bool TextPattern::matchesWhole(std::u32string_view text) const { return run(text, 0, true).end != npos; }

TextMatch TextPattern::find(std::u32string_view text, size_t from) const { return run(text, from, false); }

std::vector<TextMatch> TextPattern::findAll(std::u32string_view text) const {
  std::vector<TextMatch> out;
  size_t from = 0;
  while (from <= text.size()) {
    const TextMatch m = find(text, from);
    if (m.end == npos) break;
    out.push_back(m);
    // An empty match would be found again at the same place forever, so the search moves on by one
    // character.
    from = m.end > m.start ? m.end : m.end + 1;
  }
  return out;
}

}  // namespace plinkwell
