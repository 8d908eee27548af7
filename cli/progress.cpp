/*
 * Stores labels by item index under one mutex and writes them to standard error as far as the run
 * from the front has no gap. done fills a slot and may release several waiting lines at once; end
 * closes a rewritten line and is harmless to repeat.
 */
#include "progress.h"

#include <unistd.h>

#include <cstdio>

namespace plinkwell::cli {

Progress::Style Progress::styleForStandardError(bool quiet) {
  if (quiet) return Style::quiet;
  return ::isatty(STDERR_FILENO) ? Style::inPlace : Style::lines;
}

Progress::Progress(Style style, size_t total) : style_(style), finished_(total) {}

void Progress::done(size_t index, std::string label) {
  const std::lock_guard<std::mutex> hold(lock_);
  if (style_ == Style::quiet || index >= finished_.size()) return;
  finished_[index] = std::move(label);
  const std::string total = std::to_string(finished_.size());
  // If item 2 finishes first nothing is written; once 0 and 1 are in, the loop goes on to print 2
  // as well.
  for (; next_ < finished_.size() && finished_[next_]; ++next_) {
    const std::string line = "set " + std::to_string(next_ + 1) + "/" + total + ": " + *finished_[next_];
    if (style_ == Style::lines) {
      write(line + "\n");
      continue;
    }
    // Spaces cover what a longer earlier line left; no terminal control codes are needed.
    const size_t width = line.size();
    // After a 20-character line, one of 17 gets 3 spaces.
    write("\r" + line + std::string(shownWidth_ > width ? shownWidth_ - width : 0, ' '));
    shownWidth_ = width;
    open_ = true;
  }
}

void Progress::end() {
  const std::lock_guard<std::mutex> hold(lock_);
  if (!open_) return;
  write("\n");
  open_ = false;
  shownWidth_ = 0;
}

// Takes no lock itself: done and end call it while holding lock_, which is not recursive.
void Progress::write(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace plinkwell::cli
