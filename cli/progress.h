// A batch's progress on standard error.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plinkwell::cli {

/// Reports items 1..total as they finish, in order (an item that finishes early waits for
/// those before it): on a terminal as one line rewritten in place, elsewhere as one line per
/// item, so a log keeps every line. Safe to call from several threads.
class Progress {
 public:
  enum class Style {
    quiet,    ///< nothing
    inPlace,  ///< one line, rewritten
    lines,    ///< a line per item
  };

  /// inPlace when standard error is a terminal, else lines; quiet when asked.
  static Style styleForStandardError(bool quiet);

  Progress(Style style, size_t total);
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress() { end(); }

  /// Item `index` (0-based) is finished; `label` says what it was.
  void done(size_t index, std::string label);
  /// Ends the rewritten line, so that what follows (an error) starts on a line of its own.
  void end();

 private:
  void write(const std::string& text);
  Style style_;
  std::mutex lock_;
  std::vector<std::optional<std::string>> finished_;
  size_t next_ = 0;
  size_t shownWidth_ = 0;  ///< of the rewritten line, so a shorter one covers it
  bool open_ = false;      ///< a rewritten line is on the screen
};

}  // namespace plinkwell::cli
