/*
 * Tests reading checked values out of JSON: text is parsed under a size limit, then a JsonReader
 * fetches numbers, lists, objects and text by path. The reader doesn't stop at a bad field but
 * remembers the first failure, so callers read everything and ask once at the end. The number
 * tests share a few rules, used both for the values they let through and for the messages they
 * give. Helpers that write paths, numbers, sizes and quoted text are checked last.
 */
#include "engine/json/json_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace plinkwell {
namespace {

// Broken test text is reported as a failure and replaced by a null value, so the caller still has
// something to read.
Json parsed(const std::string& text) {
  auto j = parseJsonText(text, 1 << 20, "test");
  EXPECT_TRUE(j) << j.error();
  return j ? *j : Json();
}

// lo and hi pull a number into range, while acceptLo and acceptHi refuse it. With 1e300 the first
// rule gives 2; with 11 the second gives an error. Neither says what to do with an absent field,
// so that is refused too.
constexpr NumberRule clamped{.name = "x", .lo = -1, .hi = 2};
constexpr NumberRule refused{.name = "x", .acceptLo = 1, .acceptHi = 10, .whole = true};
constexpr NumberRule withFallback{.name = "x", .lo = 0, .hi = 1, .absent = Absent::fallback, .fallback = 0.25};
constexpr NumberRule kept{.name = "x", .absent = Absent::keep, .mistyped = Mistyped::asAbsent};
// 5e-324 is the smallest double above zero, which makes the accepted range "anything positive".
// Acceptance comes before clamping: 1e-320 is accepted and then raised to 0.1, but 0 is refused
// rather than raised.
constexpr NumberRule positive{
    .name = "x", .lo = 0.1, .hi = 4, .acceptLo = 5e-324, .refusal = "expected a positive number"};
// asRefused gives a string or null the rule's own wording instead of "expected a number".
constexpr NumberRule wholeOrSaid{
    .name = "x", .whole = true, .mistyped = Mistyped::asRefused, .refusal = "expected a seed"};

struct NumberRow {
  const char* object;
  const NumberRule* rule;
  double expected;
};

// The 42 passed in is the current value. It comes back only under the rule that keeps it, for a
// field that is absent or, under that rule, of the wrong type.
TEST(JsonReader, ReadsNumbersByTheirRule) {
  const NumberRow rows[] = {
      {R"({"x": 1.5})", &clamped, 1.5},  {R"({"x": 1e300})", &clamped, 2},
      {R"({"x": -7})", &clamped, -1},    {R"({"x": 10})", &refused, 10},
      {R"({"x": 1.0})", &refused, 1},    {R"({})", &withFallback, 0.25},
      {R"({"x": 3})", &withFallback, 1}, {R"({})", &kept, 42},
      {R"({"x": "5"})", &kept, 42},      {R"({"x": null})", &kept, 42},
      {R"({"x": -3})", &kept, -3},       {R"({"x": 1e-320})", &positive, 0.1},
      {R"({"x": 9})", &positive, 4},
  };
  for (const NumberRow& row : rows) {
    JsonReader r;
    const double v = r.number(parsed(row.object), "", *row.rule, 42);
    EXPECT_FALSE(r.failed()) << row.object << ": " << r.message();
    EXPECT_EQ(v, row.expected) << row.object;
  }
}

struct RefusalRow {
  const char* object;
  const NumberRule* rule;
  const char* message;
};

// An array has no named members, so reading x from [1, 2] counts as missing. The "fx" passed as
// parent supplies the front of each path.
TEST(JsonReader, RefusalsNameThePathAndTheReason) {
  const RefusalRow rows[] = {
      {R"({})", &clamped, "fx.x: missing"},
      {R"({"x": "1"})", &clamped, "fx.x: expected a number"},
      {R"({"x": null})", &clamped, "fx.x: expected a number"},
      {R"({"x": 0})", &refused, "fx.x: expected a whole number from 1 to 10"},
      {R"({"x": 11})", &refused, "fx.x: expected a whole number from 1 to 10"},
      {R"({"x": 2.5})", &refused, "fx.x: expected a whole number from 1 to 10"},
      {R"({"x": 0})", &positive, "fx.x: expected a positive number"},
      {R"({"x": -1e-300})", &positive, "fx.x: expected a positive number"},
      {R"([1, 2])", &clamped, "fx.x: missing"},
      {R"({"x": "5"})", &wholeOrSaid, "fx.x: expected a seed"},
      {R"({"x": null})", &wholeOrSaid, "fx.x: expected a seed"},
      {R"({"x": 1.5})", &wholeOrSaid, "fx.x: expected a seed"},
  };
  for (const RefusalRow& row : rows) {
    JsonReader r;
    r.number(parsed(row.object), "fx", *row.rule);
    ASSERT_TRUE(r.failed()) << row.object;
    EXPECT_EQ(r.message(), row.message);
  }
}

TEST(JsonReader, KeepsTheFirstFailureOnly) {
  JsonReader r;
  // Both events lack a usable "from", for different reasons: the first has text there, the second
  // nothing. A reader that kept the last failure would say "missing".
  const Json j = parsed(R"({"events": [{"from": "a"}, {"to": 1}]})");
  const Json* list = r.list(j, "", "events", 1, 16, true);
  ASSERT_NE(list, nullptr);
  r.number((*list)[0], fieldPath("events", 0), {.name = "from"});
  r.number((*list)[1], fieldPath("events", 1), {.name = "from"});
  r.fail("later", "ignored");
  EXPECT_EQ(r.message(), "events[0].from: expected a number");
  // Any recorded failure turns the result into the error, even though the value offered is fine.
  EXPECT_FALSE(r.result(1));
  EXPECT_EQ(r.result(1).error(), "events[0].from: expected a number");
}

TEST(JsonReader, ShapesAreCheckedBeforeUse) {
  const Json j = parsed(R"({"list": [1, 2, 3], "obj": {"a": 1}, "name": "coin", "num": 4})");
  const struct {
    const char* what;
    std::function<void(JsonReader&)> read;
    const char* message;
  } rows[] = {
      {"list too long", [&](JsonReader& r) { r.list(j, "", "list", 1, 2, true); }, "list: expected 1 to 2 elements"},
      {"list named", [&](JsonReader& r) { r.list(j, "", "list", 0, 2, true, "events"); },
       "list: expected at most 2 events"},
      {"list absent", [&](JsonReader& r) { r.list(j, "p", "none", 0, 2, true); }, "p.none: missing"},
      {"list is object", [&](JsonReader& r) { r.list(j, "", "obj", 0, 2, true); }, "obj: expected a list"},
      {"object is list", [&](JsonReader& r) { r.object(j, "", "list", false); }, "list: expected an object"},
      {"text absent", [&](JsonReader& r) { r.text(j, "", "kind"); }, "kind: missing"},
      {"text is number", [&](JsonReader& r) { r.text(j, "", "num"); }, "num: expected text"},
      {"optional text", [&](JsonReader& r) { r.optionalText(j, "e", "num"); }, "e.num: expected text"},
  };
  for (const auto& row : rows) {
    JsonReader r;
    row.read(r);
    EXPECT_EQ(r.message(), row.message) << row.what;
  }
  // Absent optional members give null or no value without marking the reader as failed.
  JsonReader fine;
  EXPECT_EQ(fine.list(j, "", "none", 0, 2, false), nullptr);
  EXPECT_EQ(fine.object(j, "", "none", false), nullptr);
  EXPECT_EQ(fine.optionalText(j, "", "none"), std::nullopt);
  EXPECT_EQ(fine.text(j, "", "name"), "coin");
  // Comparing addresses shows that the reader hands out a pointer into the document, so the
  // document must outlive it.
  EXPECT_EQ(fine.object(j, "", "obj", true), &j["obj"]);
  EXPECT_FALSE(fine.failed());
}

// The strings with a NUL need an explicit length, as a plain literal would end there. A NUL after
// a complete value has its own message; one inside a string is simply invalid JSON. 1e999 is too
// large for a double.
TEST(JsonReader, ParsingRefusesOversizedNulAndBrokenText) {
  const struct {
    std::string text;
    const char* message;
  } rows[] = {
      {std::string(1025, ' '), "recipe: larger than 1 KiB"},
      {"", "recipe: not valid JSON"},
      {"{\"a\":1", "recipe: not valid JSON"},
      {std::string("{\"a\":1}\0 garbage ]]]", 20), "recipe: holds a NUL byte"},
      {std::string("{\"a\":\"x\0y\"}", 11), "recipe: not valid JSON"},
      {"[1e999]", "recipe: not valid JSON"},
  };
  for (const auto& row : rows) {
    auto j = parseJsonText(row.text, 1024, "recipe");
    ASSERT_FALSE(j) << row.message;
    EXPECT_EQ(j.error(), row.message);
  }
  // 1024 bytes is exactly the limit, so the size check passes and the blank text fails in the
  // parser instead.
  EXPECT_TRUE(parseJsonText(std::string(1024, ' ') + "", 1024, "recipe").error() == "recipe: not valid JSON");
  EXPECT_TRUE(parseJsonText(" {\"a\": [1, 2]} ", 1024, "recipe"));
}

// The limit counts bytes of the input but never splits a character: "ab" plus a three-byte
// character fits in 5, while a limit of 4 leaves "ab". Control characters, stray bytes and cut-off
// sequences are escaped so they can't act on a terminal. One literal is split in two because \x9b
// would otherwise take in the digits after it.
TEST(JsonReader, UntrustedTextIsQuotedEscapedAndCut) {
  const struct {
    std::string text;
    size_t limit;
    const char* expected;
  } rows[] = {
      {"laser", 64, "\"laser\""},
      {"a\"b\\c", 64, "\"a\\\"b\\\\c\""},
      {"\x1b[31mred\nline\t\x7f", 64, "\"\\x1b[31mred\\nline\\t\\x7f\""},
      {std::string(100, 'k'), 8, "\"kkkkkkkk...\""},
      {"ab\xe3\x82\xb8\xe3\x83\xa3", 4, "\"ab...\""},
      {"ab\xe3\x82\xb8\xe3\x83\xa3", 5, "\"ab\xe3\x82\xb8...\""},
      {"\xc2\x9b"
       "31m\xff\xe3\x82",
       64, "\"\\u009b31m\\xff\\xe3\\x82\""},
      {"caf\xc3\xa9 \xf0\x9f\x8e\xb5", 64, "\"caf\xc3\xa9 \xf0\x9f\x8e\xb5\""},
  };
  for (const auto& row : rows) EXPECT_EQ(quotedText(row.text, row.limit), row.expected);
}

// A path is built from the outside in, so the result of one call is the parent of the next. Whole
// numbers print without a decimal point or exponent.
TEST(JsonReader, PathsAndNumbersReadAsWritten) {
  EXPECT_EQ(fieldPath("", "kind"), "kind");
  EXPECT_EQ(fieldPath("flavor", "duty"), "flavor.duty");
  EXPECT_EQ(fieldPath(fieldPath("events", 3), "from"), "events[3].from");
  EXPECT_EQ(numberText(4294967295.0), "4294967295");
  EXPECT_EQ(numberText(0.997), "0.997");
  EXPECT_EQ(numberText(-36), "-36");
  EXPECT_EQ(sizeText(1 << 20), "1 MiB");
  EXPECT_EQ(sizeText(8 << 20), "8 MiB");
  EXPECT_EQ(sizeText(300), "300 bytes");
}

}  // namespace
}  // namespace plinkwell
