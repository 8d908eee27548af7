/*
 * Turns JSON text into a value and reads typed fields out of it, recording a failure as a path and
 * a reason instead of throwing. Each typed read looks its member up through member(), checks the
 * type before converting, and reports through fail(). The reader keeps one error for its whole
 * life, and once it is set the typed reads return neutral values, so a caller can read a whole
 * record and check once at the end. The text helpers build the paths and messages, escaping keys
 * that come from the input.
 */
#include "engine/json/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plinkwell {

std::string fieldPath(std::string_view parent, std::string_view key) {
  if (parent.empty()) return std::string(key);
  std::string out(parent);
  out += '.';
  out += key;
  return out;
}

std::string fieldPath(std::string_view parent, size_t index) {
  return std::string(parent) + "[" + std::to_string(index) + "]";
}

namespace {

/// Length of the valid UTF-8 sequence at `at`, or 0 when the byte there does not start one.
size_t sequenceLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards would pass U+10FFFF, so
  // neither counts as a lead byte.
  const size_t length = lead < 0x80                    ? 1
                        : lead >= 0xC2 && lead <= 0xDF ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
  // The length test must come before the loop, which would otherwise read past the end when the
  // text stops in the middle of a character.
  if (length == 0 || at + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
  return length;
}

void appendEscaped(std::string& out, const char* format, unsigned value) {
  char buf[12];
  std::snprintf(buf, sizeof buf, format, value);
  out += buf;
}

}  // namespace

// The limit counts bytes read, not characters written: one 0x1B byte uses 1 of the limit but adds
// the four characters \x1b, so the result can be longer than the limit.
std::string escapedText(std::string_view text, size_t limit, bool quotes) {
  std::string out;
  size_t i = 0;
  while (i < text.size() && i < limit) {
    const auto c = static_cast<unsigned char>(text[i]);
    const size_t length = sequenceLength(text, i);
    if (length == 0) {
      appendEscaped(out, "\\x%02x", c);  // not UTF-8: shown as the byte it is
      // Only one byte is skipped, so a valid character right after a stray byte is still
      // recognised.
      ++i;
    } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      appendEscaped(out, "\\u%04x", static_cast<unsigned char>(text[i + 1]));  // C1 controls (CSI...)
      i += 2;
    } else if (length > 1) {
      // With limit 64 and i at 63, a two-byte character stops the loop here; i is still short of
      // the end, so "..." follows.
      if (i + length > limit) break;  // a character is not split
      out.append(text.substr(i, length));
      i += length;
    } else if (quotes && (c == '"' || c == '\\')) {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (c == '\n') {
      out += "\\n";
      ++i;
    } else if (c == '\t') {
      out += "\\t";
      ++i;
    } else if (c < 0x20 || c == 0x7f) {
      appendEscaped(out, "\\x%02x", c);
      ++i;
    } else {
      out += static_cast<char>(c);
      ++i;
    }
  }
  if (i < text.size()) out += "...";
  return out;
}

std::string quotedText(std::string_view text, size_t limit) { return "\"" + escapedText(text, limit, true) + "\""; }

std::string numberText(double v) {
  // Whole values take this path because the loop below would shorten 1000000 to 1e+06. Under 1e15
  // the digits also fit the buffer easily.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  char buf[40];
  // Finds the fewest digits that read back as the same double: 0.997 stops at precision 3.
  // Seventeen digits are enough for any finite double.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

void noteUnknownMembers(const Json& object, std::string_view parent, std::span<const std::string_view> known,
                        ReadWarnings& warnings) {
  if (!object.is_object()) return;
  for (const auto& [key, value] : object.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      warnings.push_back(fieldPath(parent, escapedText(key, 64)) + ": unknown member, ignored");
}

std::string FieldError::message() const { return path.empty() ? what : path + ": " + what; }

void JsonReader::fail(std::string path, std::string what) {
  // A later failure is dropped, so the message names the first field that went wrong.
  if (!error_) error_ = FieldError{std::move(path), std::move(what)};
}

// The pointer refers into the object itself, so it must not be used after the document is changed
// or destroyed.
const Json* JsonReader::member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

double JsonReader::number(const Json& object, std::string_view parent, const NumberRule& rule, double current) {
  return numberAt(member(object, rule.name), fieldPath(parent, rule.name), rule, current);
}

namespace {

std::string refusalText(const NumberRule& rule) {
  if (!rule.refusal.empty()) return std::string(rule.refusal);
  const std::string kind = rule.whole ? "expected a whole number" : "expected a number";
  // An infinite bound is left out of the sentence: acceptLo 0 with no upper bound gives "expected
  // a number of 0 or more".
  const bool lo = std::isfinite(rule.acceptLo), hi = std::isfinite(rule.acceptHi);
  if (lo && hi) return kind + " from " + numberText(rule.acceptLo) + " to " + numberText(rule.acceptHi);
  if (lo) return kind + " of " + numberText(rule.acceptLo) + " or more";
  if (hi) return kind + " of " + numberText(rule.acceptHi) + " or less";
  return kind;
}

}  // namespace

double JsonReader::numberAt(const Json* value, const std::string& path, const NumberRule& rule, double current) {
  if (failed()) return 0;
  // A null pointer means absent, not mistyped; a JSON null is a value of the wrong type. The type
  // test must precede get<double>().
  const bool mistyped = value && !(value->is_number() && std::isfinite(value->get<double>()));
  if (mistyped && rule.mistyped == Mistyped::refuse) {
    fail(path, value->is_number() ? "expected a finite number" : "expected a number");
    return 0;
  }
  if (mistyped && rule.mistyped == Mistyped::asRefused) {
    fail(path, refusalText(rule));
    return 0;
  }
  // A mistyped value gets this far only under Mistyped::asAbsent, since the other two modes have
  // already returned.
  if (!value || mistyped) {
    if (mistyped && warnings) warnings->push_back(path + ": not a finite number, ignored");
    switch (rule.absent) {
      case Absent::refuse:
        fail(path, mistyped ? "expected a number" : "missing");
        return 0;
      case Absent::fallback:
        return rule.fallback;
      case Absent::keep:
        return current;
    }
  }
  const double d = value->get<double>();
  // Refusal is decided on the raw value, before clamping. With acceptance 0..10 and clamp 1..8, 11
  // fails, while 9 passes and becomes 8 with a warning.
  if (d < rule.acceptLo || d > rule.acceptHi || (rule.whole && d != std::floor(d))) {
    fail(path, refusalText(rule));
    return 0;
  }
  const double held = std::fmin(rule.hi, std::fmax(rule.lo, d));
  if (warnings && held != d)
    warnings->push_back(path + ": " + numberText(d) + " is outside " + numberText(rule.lo) + " to " +
                        numberText(rule.hi) + "; " + numberText(held) + " is used");
  return held;
}

std::string JsonReader::text(const Json& object, std::string_view parent, std::string_view key) {
  if (failed()) return {};
  const Json* v = member(object, key);
  if (!v) {
    fail(fieldPath(parent, key), "missing");
    return {};
  }
  if (!v->is_string()) {
    fail(fieldPath(parent, key), "expected text");
    return {};
  }
  return v->get<std::string>();
}

std::optional<std::string> JsonReader::optionalText(const Json& object, std::string_view parent, std::string_view key) {
  if (failed()) return std::nullopt;
  const Json* v = member(object, key);
  // A JSON null counts as absent here, whereas text() refuses it as not being text.
  if (!v || v->is_null()) return std::nullopt;
  if (!v->is_string()) {
    fail(fieldPath(parent, key), "expected text");
    return std::nullopt;
  }
  return v->get<std::string>();
}

// Null is returned both for an optional member that is absent and for a failure; failed() tells
// them apart. A JSON null is refused even when the member is optional.
const Json* JsonReader::object(const Json& object, std::string_view parent, std::string_view key, bool required) {
  if (failed()) return nullptr;
  const Json* v = member(object, key);
  if (!v) {
    if (required) fail(fieldPath(parent, key), "missing");
    return nullptr;
  }
  if (!v->is_object()) {
    fail(fieldPath(parent, key), "expected an object");
    return nullptr;
  }
  return v;
}

const Json* JsonReader::list(const Json& object, std::string_view parent, std::string_view key, size_t minCount,
                             size_t maxCount, bool required, std::string_view noun) {
  if (failed()) return nullptr;
  const Json* v = member(object, key);
  if (!v) {
    if (required) fail(fieldPath(parent, key), "missing");
    return nullptr;
  }
  if (!v->is_array()) {
    fail(fieldPath(parent, key), "expected a list");
    return nullptr;
  }
  if (v->size() < minCount || v->size() > maxCount) {
    // Limits 3 and 3 read "expected 3 elements", 0 and 8 "at most 8", 2 and 8 "2 to 8".
    const std::string range = minCount == maxCount ? std::to_string(minCount)
                              : minCount == 0      ? "at most " + std::to_string(maxCount)
                                                   : std::to_string(minCount) + " to " + std::to_string(maxCount);
    fail(fieldPath(parent, key), "expected " + range + " " + std::string(noun));
    return nullptr;
  }
  return v;
}

// Uses the largest unit that divides the size exactly, so nothing is rounded: 1572864 gives "1536
// KiB" and 1500 gives "1500 bytes".
std::string sizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

Result<Json> parseJsonText(std::string_view text, size_t limit, std::string_view what) {
  const std::string lead = what.empty() ? std::string() : std::string(what) + ": ";
  // Checked before parsing, so oversized text costs no parsing work or memory.
  if (text.size() > limit) return Result<Json>::failure(lead + "larger than " + sizeText(limit));
  // The final false turns exceptions off: a syntax error yields a discarded value, which has to be
  // tested before j is used.
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return Result<Json>::failure(lead + "not valid JSON");
  // The parser takes a NUL byte for the end of the text; what follows one is not read.
  if (text.find('\0') != std::string_view::npos) return Result<Json>::failure(lead + "holds a NUL byte");
  return j;
}

}  // namespace plinkwell
