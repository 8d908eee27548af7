#include "engine/json/duplicate_members.h"

#include <set>

#include "engine/json/json_reader.h"

namespace plinkwell {
namespace {

/// A SAX reader that builds nothing: it follows the path of every value and remembers the
/// keys of each open object.
class DuplicateFinder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  bool null() { return value(); }
  bool boolean(bool) { return value(); }
  bool number_integer(number_integer_t) { return value(); }
  bool number_unsigned(number_unsigned_t) { return value(); }
  bool number_float(number_float_t, const string_t&) { return value(); }
  bool string(string_t&) { return value(); }
  bool binary(binary_t&) { return value(); }
  bool start_object(std::size_t) { return open(false); }
  bool start_array(std::size_t) { return open(true); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool key(string_t& name) {
    Level& level = levels_.back();
    level.key = escapedText(name, 64);  // paths go into one-line messages
    const std::string path = fieldPath(level.path, level.key);
    if (!level.keys.insert(name).second && reported_.insert(path).second) found.push_back(path);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  std::vector<std::string> found;

 private:
  struct Level {
    bool array = false;
    std::string path;
    std::string key;   ///< of the member being read (objects)
    size_t index = 0;  ///< of the element being read (arrays)
    std::set<std::string, std::less<>> keys;
  };

  std::string childPath() const {
    if (levels_.empty()) return {};
    const Level& parent = levels_.back();
    return parent.array ? fieldPath(parent.path, parent.index) : fieldPath(parent.path, parent.key);
  }
  bool open(bool array) {
    Level level;
    level.array = array;
    level.path = childPath();
    levels_.push_back(std::move(level));
    return true;
  }
  bool close() {
    levels_.pop_back();
    return value();
  }
  /// A value ended: in an array the next one has the next index.
  bool value() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    return true;
  }

  std::vector<Level> levels_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace

std::vector<std::string> duplicateMembers(std::string_view text) {
  DuplicateFinder finder;
  Json::sax_parse(text.begin(), text.end(), &finder, nlohmann::detail::input_format_t::json, false);
  return std::move(finder.found);
}

}  // namespace plinkwell
