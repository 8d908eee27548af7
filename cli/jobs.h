// Work spread over the processor's cores for the batch commands.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "args.h"
#include "engine/result.h"

namespace plinkwell::cli {

/// --jobs N (1..1024), by default the number of cores the system reports (at least 1).
Result<int> jobCount(const Args& args);

/// Runs work(0) .. work(count - 1) on up to `jobs` threads, each index once; the items
/// must not depend on each other. work returns an error message or "". After a failure no
/// new item starts; the result is the error of the lowest failing index, so the message
/// does not depend on the number of threads.
Result<bool> forEachItem(size_t count, int jobs, const std::function<std::string(size_t)>& work);

/// forEachItem for items that are still being made: `jobs` threads run work(i) for each
/// index as soon as the maker has published it, while the maker goes on making the next.
/// Items are taken in index order, so an error is again that of the lowest failing index.
class ItemQueue {
 public:
  ItemQueue(int jobs, std::function<std::string(size_t)> work);
  ItemQueue(const ItemQueue&) = delete;
  ItemQueue& operator=(const ItemQueue&) = delete;
  ~ItemQueue();

  /// Items 0 .. count - 1 may start.
  void publish(size_t count);
  /// True once some item has failed: the maker may stop early.
  bool failed();
  /// No more items: waits for the running ones and returns the first error, if any.
  Result<bool> finish();

 private:
  void run();
  std::function<std::string(size_t)> work_;
  std::mutex lock_;
  std::condition_variable wake_;
  size_t ready_ = 0, next_ = 0, firstFailure_ = 0;
  bool closed_ = false, failed_ = false;
  std::string error_;
  std::vector<std::thread> threads_;
};

}  // namespace plinkwell::cli
