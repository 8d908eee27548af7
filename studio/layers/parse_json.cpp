// Parsing untrusted JSON text: no exceptions, a depth limit, and overflowing numbers as null.
#include <cmath>
#include <cstdlib>
#include <string>

#include "layers/project.h"

namespace plinkwell {
namespace {

using json = Json;

/// The DOM builder with a depth count. Returning false from a callback ends the parse at once,
/// so a hostile "[[[[..." stops at the limit instead of building 10^5 levels.
class DepthLimitedSax : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  using Base = nlohmann::detail::json_sax_dom_parser<json>;
  DepthLimitedSax(json& target, int limit) : Base(target, false), limit_(limit) {}

  bool start_object(std::size_t n) { return enter() && Base::start_object(n); }
  bool start_array(std::size_t n) { return enter() && Base::start_array(n); }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
    if (message.empty()) message = ex.what();
    return Base::parse_error(position, token, ex);
  }

  std::string message;
  bool tooDeep = false;

 private:
  bool enter() {
    if (++depth_ > limit_) {
      tooDeep = true;
      return false;
    }
    return true;
  }
  int limit_;
  int depth_ = 0;
};

/// Replaces every number token outside strings that overflows a double by "null" (padded to
/// the token's width). JSON.parse reads such a number as Infinity, which every rule of the file
/// treats as it treats null: not a finite number, not text, not true.
std::string withOverflowsAsNull(std::string_view text) {
  std::string out(text);
  bool inString = false;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) continue;
    size_t end = i;
    while (end < out.size() && (std::isdigit(static_cast<unsigned char>(out[end])) || out[end] == '-' ||
                                out[end] == '+' || out[end] == '.' || out[end] == 'e' || out[end] == 'E'))
      ++end;
    const std::string token = out.substr(i, end - i);
    if (token.size() >= 4 && !std::isfinite(std::strtod(token.c_str(), nullptr))) {
      out.replace(i, 4, "null");
      for (size_t k = i + 4; k < end; ++k) out[k] = ' ';
    }
    i = end - 1;
  }
  return out;
}

json parseOnce(std::string_view text, int depthLimit, std::string& error, bool& overflow, bool& tooDeep) {
  json root;
  DepthLimitedSax sax(root, depthLimit);
  const bool ok = json::sax_parse(text.begin(), text.end(), &sax, nlohmann::detail::input_format_t::json, true);
  if (ok && !sax.is_errored()) return root;
  tooDeep = sax.tooDeep;
  if (sax.tooDeep) {
    error = "nested deeper than " + std::to_string(depthLimit) + " levels";
  } else {
    overflow = sax.message.find("number overflow") != std::string::npos;
    // nlohmann prefixes its own exception name ("[json.exception.parse_error.101] "); the
    // reason after it is what a reader of the status line needs.
    error = sax.message.empty() ? "not valid JSON" : sax.message;
    if (error.rfind("[json.exception.", 0) == 0 && error.find("] ") != std::string::npos)
      error = error.substr(error.find("] ") + 2);
  }
  return json(json::value_t::discarded);
}

}  // namespace

json parseJsonText(std::string_view text, int depthLimit, std::string& error, bool* tooDeep) {
  error.clear();
  bool overflow = false;
  bool deep = false;
  json root = parseOnce(text, depthLimit, error, overflow, deep);
  if (overflow) {
    error.clear();
    const std::string rewritten = withOverflowsAsNull(text);
    root = parseOnce(rewritten, depthLimit, error, overflow, deep);
  }
  if (tooDeep) *tooDeep = deep;
  return root;
}

}  // namespace plinkwell
