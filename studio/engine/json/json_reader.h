// Reading untrusted JSON values without exceptions. Every access is checked before it is
// made (nlohmann aborts on a failed at() or a type mismatch when exceptions are off), and
// the first failure comes back as a value that names the field's path, "events[3].from".
//
// Number fields are described by rules held as data: the range a value is accepted in
// (refused outside), the range it is then clamped to, and what an absent or mistyped value
// becomes. A reader of a record walks its table of rules; the same table can serve a writer.
#pragma once

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.h"

namespace plinkwell {

using Json = nlohmann::ordered_json;

/// "parent.key", or "key" at the top.
std::string fieldPath(std::string_view parent, std::string_view key);
/// "parent[index]".
std::string fieldPath(std::string_view parent, size_t index);

/// Untrusted text made safe for a one-line message on a terminal: control characters (C0,
/// DEL and C1) escaped as \n, \t, \x1b or \u009b, bytes that are not UTF-8 as \xff, and (with
/// `quotes`) " and \ escaped; cut after at most `limit` bytes of the text, never inside a
/// character, with "..." after it.
std::string escapedText(std::string_view text, size_t limit, bool quotes = false);
/// escapedText(text, limit, true) in double quotes.
std::string quotedText(std::string_view text, size_t limit = 64);

/// A number as a message shows it: 1 MiB limits as "1048576", 0.997 as "0.997".
std::string numberText(double v);

/// One failure: where and what.
struct FieldError {
  std::string path;  ///< empty for the whole value
  std::string what;
  /// "path: what", or "what" alone at the top.
  std::string message() const;
};

/// What an absent value (or, with Mistyped::asAbsent, a mistyped one) becomes.
enum class Absent {
  refuse,    ///< a failure: "missing"
  fallback,  ///< the rule's fallback
  keep,      ///< the value the caller passes in (for instance a reference record's)
};

/// What a value of the wrong type (text where a number belongs, null, ...) becomes: refused
/// as not a number, taken as absent, or refused with the rule's own refusal, as a number out
/// of range is (for fields whose message says what belongs there).
enum class Mistyped { refuse, asAbsent, asRefused };

inline constexpr double unbounded = std::numeric_limits<double>::infinity();

/// One number field of a record. A value outside acceptLo..acceptHi, or a fraction where
/// `whole` asks for a whole number, is refused; an accepted value is clamped to lo..hi
/// (clamp(x, lo, hi) = min(hi, max(lo, x))). Non-finite numbers never get through.
struct NumberRule {
  std::string_view name;
  double lo = -unbounded, hi = unbounded;
  double acceptLo = -unbounded, acceptHi = unbounded;
  Absent absent = Absent::refuse;
  double fallback = 0;
  bool whole = false;
  Mistyped mistyped = Mistyped::refuse;
  /// Said instead of the generic "expected a number from A to B" when refused.
  std::string_view refusal = {};
};

/// What a reader let pass but did not use as given, one line each ("fx.reverb: unknown
/// member, ignored"), for callers that want to know (a strict mode refuses such text).
using ReadWarnings = std::vector<std::string>;

/// Adds a warning for every member of `object` (whose path is `parent`) not named in `known`.
void noteUnknownMembers(const Json& object, std::string_view parent, std::span<const std::string_view> known,
                        ReadWarnings& warnings);

/// Collects the first failure; later reads become no-ops returning neutral values, so one
/// message names one field.
class JsonReader {
 public:
  /// When set, every accepted number that is clamped adds a warning there.
  ReadWarnings* warnings = nullptr;

  bool failed() const { return error_.has_value(); }
  const std::optional<FieldError>& error() const { return error_; }
  std::string message() const { return error_ ? error_->message() : std::string(); }
  void fail(std::string path, std::string what);

  /// The member rule.name of `object` (whose path is `parent`) by the rule; `current` is what
  /// Absent::keep keeps. An object that is not a JSON object counts as having no members.
  double number(const Json& object, std::string_view parent, const NumberRule& rule, double current = 0);
  /// A value itself by the rule (the rule's name is not used); null pointer = absent.
  double numberAt(const Json* value, const std::string& path, const NumberRule& rule, double current = 0);

  /// A required text member.
  std::string text(const Json& object, std::string_view parent, std::string_view key);
  /// An optional text member: absent or null gives nothing, anything else must be text.
  std::optional<std::string> optionalText(const Json& object, std::string_view parent, std::string_view key);
  /// A member that must be an object; absent gives null (a failure when `required`).
  const Json* object(const Json& object, std::string_view parent, std::string_view key, bool required);
  /// A member that must be an array of minCount..maxCount elements; absent gives null (a
  /// failure when `required`).
  const Json* list(const Json& object, std::string_view parent, std::string_view key, size_t minCount, size_t maxCount,
                   bool required, std::string_view noun = "elements");

  /// The member, or null when `object` is not an object or lacks it.
  static const Json* member(const Json& object, std::string_view key);

  /// `value`, or this reader's failure.
  template <class T>
  Result<T> result(T value) const {
    if (error_) return Result<T>::failure(error_->message());
    return Result<T>(std::move(value));
  }

 private:
  std::optional<FieldError> error_;
};

/// "1 MiB", "64 KiB" or "300 bytes".
std::string sizeText(size_t bytes);

/// Parses untrusted text into a value. Refused, with messages led by `what`: text over
/// `limit` bytes ("recipe: larger than 1 MiB"), text holding a NUL byte (the parser would
/// stop reading there and ignore the rest), and text that is not JSON.
Result<Json> parseJsonText(std::string_view text, size_t limit, std::string_view what);

}  // namespace plinkwell
