/*
 * Turns raw UTF-8 into code points and prepares them for the parsers and name lookups. typedText()
 * chains the steps for typed input: decode, fold width variants, then trim. lookupKey() works on
 * text that is already decoded and lowers it before collapsing dashes and white space. The
 * functions keep no state, and malformed input is replaced with U+FFFD instead of being reported.
 */
#include "text/text_chars.h"

namespace plinkwell {

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  // Each byte yields at most one code point, so the byte count is enough room.
  out.reserve(text.size());
  // Plain char may be signed, and a negative value would break the range and mask tests below.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = byte(i);
    int extra = 0;
    char32_t c = 0;
    // The smallest value that needs a sequence of this length; anything lower is an overlong form.
    char32_t minimum = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, minimum = 0x10000;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A complete sequence leaves j at extra + 1, while a cut-off or broken one leaves it lower.
    // For E2 80 A6, c goes 0x2, 0x80, 0x2026.
    size_t j = 1;
    for (; j <= static_cast<size_t>(extra); ++j) {
      if (i + j >= text.size() || (byte(i + j) & 0xC0) != 0x80) break;
      c = (c << 6) | (byte(i + j) & 0x3F);
    }
    // Refuses incomplete and overlong sequences, values past the Unicode range and surrogates. C0
    // 80 decodes to 0, below the minimum of 0x80, and so becomes two U+FFFD, one for each byte.
    if (j <= static_cast<size_t>(extra) || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      // Only the lead byte is replaced; the bytes after it are read again on their own.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  // Surrogates and values past U+10FFFF have no UTF-8 form; the replacement is written as EF BF
  // BD.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) appendUtf8(out, c);
  return out;
}

// The white-space class in text_pattern.cpp lists the same characters, so a change here belongs
// there too.
bool isJsSpace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

bool isAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isWordChar(char32_t c) { return isAsciiLetter(c) || isAsciiDigit(c) || c == U'_'; }

// The result is a view into the caller's text and is valid only as long as that text lives.
std::u32string_view trimmed(std::u32string_view text) {
  size_t a = 0;
  size_t b = text.size();
  while (a < b && isJsSpace(text[a])) ++a;
  while (b > a && isJsSpace(text[b - 1])) --b;
  return text.substr(a, b - a);
}

char32_t lowerChar(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c < 0xC0) return c;
  // U+00D7 is the multiplication sign; adding 0x20 would turn it into the division sign.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
    // Latin Extended-A pairs upper/lower on even/odd code points, shifted by one in two runs.
    const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddRun) return (c % 2 == 1) ? c + 1 : c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  // U+03A2 is unassigned, and shifting it would yield the final sigma.
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  // This Cyrillic row sits 0x50 below its lower case, unlike the 0x20 of the main alphabet.
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

std::u32string lowered(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) c = lowerChar(c);
  return out;
}

size_t utf16Length(std::u32string_view text) {
  size_t n = 0;
  // Code points from U+10000 up take a surrogate pair in UTF-16.
  for (char32_t c : text) n += c >= 0x10000 ? 2 : 1;
  return n;
}

std::u32string foldStored(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    // One character becomes three, so positions in the folded text can differ from those in the
    // input.
    if (c == 0x2026) {
      out.append(U"...");
    } else if (c >= 0xFF01 && c <= 0xFF5E) {
      // Full-width forms run parallel to ASCII: U+FF01 minus 0xFEE0 is 0x21, the exclamation mark.
      out.push_back(c - 0xFEE0);
    } else if (c == 0x3000) {
      out.push_back(U' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::u32string typedText(std::string_view raw) {
  const std::u32string folded = foldStored(decodeUtf8(raw));
  // The trimmed view points into the local string, so it has to be copied before returning.
  return std::u32string(trimmed(folded));
}

namespace {
bool isDash(char32_t c) { return c == U'-' || c == 0x2010 || c == 0x2011 || c == 0x2013 || c == 0x2014; }
}  // namespace

std::u32string lookupKey(std::u32string_view text, bool (*isClosingMark)(char32_t)) {
  const std::u32string low = lowered(text);
  std::u32string key;
  key.reserve(low.size());
  // A space is only remembered here and written once another character follows, which drops
  // leading and trailing runs and shortens inner ones to one space.
  bool space = false;
  for (char32_t c : low) {
    if (isDash(c)) c = U' ';
    if (isJsSpace(c)) {
      space = true;
      continue;
    }
    if (space && !key.empty()) key.push_back(U' ');
    space = false;
    key.push_back(c);
  }
  // The closing marks go after the white space is collapsed: "boom !" keeps no trailing space.
  while (!key.empty() && isClosingMark(key.back())) key.pop_back();
  while (!key.empty() && key.back() == U' ') key.pop_back();
  return key;
}

}  // namespace plinkwell
