/*
 * Writes JSON and numbers in the text form JavaScript gives them. jsJsonText hands an empty string
 * to appendValue, which walks the value recursively and appends to that one string, leaving text
 * to appendString and floating-point numbers to jsNumberText. jsToFixed stands apart from that
 * walk and gives a fixed count of decimals.
 */
#include "layers/js_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace plinkwell {
namespace {

void appendString(std::string& out, const std::string& s) {
  out += '"';
  for (const char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", static_cast<unsigned>(c));
          out += esc;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void appendValue(std::string& out, const nlohmann::ordered_json& v, int indent, int depth) {
  using T = nlohmann::json::value_t;
  // Compact output has no line breaks at all. With an indent of 2, level 3 starts its line with
  // six spaces.
  const auto newline = [&](int level) {
    if (indent <= 0) return;
    out += '\n';
    out.append(static_cast<size_t>(indent * level), ' ');
  };
  switch (v.type()) {
    case T::null:
      out += "null";
      return;
    case T::boolean:
      out += v.get<bool>() ? "true" : "false";
      return;
    case T::number_integer:
      // Integers skip the conversion to double, so values beyond 2^53 keep all their digits.
      out += std::to_string(v.get<int64_t>());
      return;
    case T::number_unsigned:
      out += std::to_string(v.get<uint64_t>());
      return;
    case T::number_float:
      out += jsNumberText(v.get<double>());
      return;
    case T::string:
      appendString(out, v.get_ref<const std::string&>());
      return;
    case T::array: {
      // Returning early keeps an indented empty array on one line; the code below would put a line
      // break between the brackets.
      if (v.empty()) {
        out += "[]";
        return;
      }
      out += '[';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out += ',';
        first = false;
        newline(depth + 1);
        appendValue(out, e, indent, depth + 1);
      }
      // The closing bracket lines up with the line that opened the array, one level out from its
      // elements.
      newline(depth);
      out += ']';
      return;
    }
    case T::object: {
      if (v.empty()) {
        out += "{}";
        return;
      }
      out += '{';
      bool first = true;
      // An ordered_json object iterates in insertion order, so keys come out as they were added.
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        newline(depth + 1);
        appendString(out, it.key());
        out += indent > 0 ? ": " : ":";
        appendValue(out, it.value(), indent, depth + 1);
      }
      newline(depth);
      out += '}';
      return;
    }
    default:
      out += "null";
      return;  // binary and discarded values have no JSON form
  }
}

}  // namespace

std::string jsNumberText(double v) {
  if (!std::isfinite(v)) return "null";
  // Catches negative zero as well, which JavaScript also prints without a sign.
  if (v == 0) return "0";
  // The shortest round-trip digits and the decimal exponent, then ECMAScript's layout of them
  // (Number::toString): k digits d1..dk with the value d1.d2..dk × 10^(n-1).
  // The fewest significant digits that read back exactly; printf rounds correctly, so the
  // digits found are also the closest to the value, as ECMAScript asks.
  char buf[64];
  // Seventeen significant digits are enough to read back any double, so the loop ends with a
  // usable text. 0.1 already stops at one digit, as "1e-01".
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(v));
    if (std::strtod(buf, nullptr) == std::fabs(v)) break;
  }
  // Splits the text into digits and exponent: 1234.5 gives "1.2345e+03", so digits 12345, k = 5
  // and n = 4, and the point goes after the fourth digit.
  std::string sci(buf);
  const size_t e = sci.find('e');
  std::string digits = sci.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // drop the point
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(sci.c_str() + e + 1);
  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;
  std::string out = v < 0 ? "-" : "";
  // A whole number, filled up with zeros: 1500 has the digits 15 and n = 4, so two zeros follow.
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<size_t>(n));
    out += '.';
    out += digits.substr(static_cast<size_t>(n));
  } else if (-6 < n && n <= 0) {
    // For 0.00015 n is -3, which puts three zeros before 15. The range ends at 0.000001; 1e-7
    // takes the exponent form.
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  } else {
    out += digits.substr(0, 1);
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    // The sign is written here because the number after it is an absolute value: 1e21 has n = 22
    // and gives "1e+21".
    out += n - 1 >= 0 ? '+' : '-';
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

std::string jsToFixed(double x, int digits) {
  // From 1e21 up, toFixed falls back to the ordinary number text. The limit also bounds the
  // integer part to 21 digits, so the buffer below is large enough.
  if (!std::isfinite(x) || std::fabs(x) >= 1e21) return jsNumberText(x);
  const bool negative = x < 0;
  // Every double has a finite decimal expansion of at most 1074 fractional digits, and glibc
  // prints it exactly, so the digit after the cut tells ties and halves apart correctly.
  std::vector<char> buf(1400);
  std::snprintf(buf.data(), buf.size(), "%.1100f", std::fabs(x));
  std::string exact(buf.data());
  const size_t point = exact.find('.');
  std::string kept = exact.substr(0, point + 1 + static_cast<size_t>(digits));
  // The next digit alone decides, and halves go away from zero. 1.005 is stored slightly low, as
  // 1.00499..., so two decimals give "1.00"; -2.5 with none gives "-3".
  const bool up = exact[point + 1 + static_cast<size_t>(digits)] >= '5';
  if (up) {
    // Carries from the right, stepping over the point: 9.996 is cut to "9.99", turns to "0.00" and
    // gains a leading 1, giving "10.00".
    for (size_t i = kept.size(); i-- > 0;) {
      if (kept[i] == '.') continue;
      if (kept[i] != '9') {
        ++kept[i];
        break;
      }
      kept[i] = '0';
      if (i == 0) kept.insert(kept.begin(), '1');
    }
  }
  if (digits == 0) kept.pop_back();  // the point
  // The sign comes last so that a carried 1 lands in front of the digits and not before the minus.
  // It stays on values rounded to zero: -0.001 gives "-0.00".
  if (negative) kept.insert(kept.begin(), '-');
  return kept;
}

std::string jsJsonText(const nlohmann::ordered_json& value, int indent) {
  std::string out;
  // Depth 0 puts the outermost closing bracket at the left margin; no line break follows it.
  appendValue(out, value, indent, 0);
  return out;
}

}  // namespace plinkwell
