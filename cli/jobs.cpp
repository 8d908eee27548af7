/*
 * Spreads numbered work items over threads in two ways: forEachItem for a count known at the
 * start, and ItemQueue for items a maker is still producing. Both hand out indices in rising order
 * and finish an item once it is claimed, so when item i fails every lower index has already been
 * claimed and will report too. Keeping the error of the lowest failing index therefore gives the
 * same message for any number of threads. In the queue one mutex guards the counters and flags:
 * publish raises the limit, run claims below it, and finish closes the queue and joins the
 * threads.
 */
#include "jobs.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace plinkwell::cli {

Result<int> jobCount(const Args& args) {
  // hardware_concurrency may return 0 when the number is unknown, so the floor of 1 keeps the
  // default within the accepted range.
  const long long cores = std::max(1u, std::thread::hardware_concurrency());
  auto jobs = args.integer("--jobs", cores, 1, 1024);
  if (!jobs) return Result<int>::failure(jobs.error());
  return static_cast<int>(*jobs);
}

// The calling thread works too, beside up to jobs - 1 extra ones, and the call returns only after
// all have ended. The work function is shared by reference, so it must bear being called from
// several threads at once.
Result<bool> forEachItem(size_t count, int jobs, const std::function<std::string(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex lock;
  // Starts one past the last index, so the first failure of any item counts as lower.
  size_t firstFailure = count;
  std::string error;
  auto worker = [&] {
    // The failure flag is tested before an index is claimed, never after: a claimed index always
    // runs. If 5 fails while 3 is still running, 3 still gets to report and replaces 5's error.
    for (size_t i; !failed.load(std::memory_order_relaxed) && (i = next.fetch_add(1)) < count;) {
      std::string e = work(i);
      if (e.empty()) continue;
      const std::lock_guard<std::mutex> hold(lock);
      if (i < firstFailure) {
        firstFailure = i;
        error = std::move(e);
      }
      failed = true;
    }
  };
  // No more threads than items: 3 items with 8 jobs use 3 threads. With no items the pool stays
  // empty, and the caller's own worker finds nothing and returns.
  const size_t threads = std::min(count, static_cast<size_t>(std::max(1, jobs)));
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread is the first worker.
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  // The joins above order every worker's writes before this read, so the lock is not needed.
  if (!error.empty()) return Result<bool>::failure(error);
  return true;
}

// Threads start in the body, once all members are initialised, and sleep until the first publish.
// They hold this pointer, which is why the queue cannot be copied or moved.
ItemQueue::ItemQueue(int jobs, std::function<std::string(size_t)> work) : work_(std::move(work)) {
  for (int t = 0; t < std::max(1, jobs); ++t) threads_.emplace_back([this] { run(); });
}

// Destroying a std::thread that is still joinable ends the process, so every way out of the
// maker's scope must join. Whatever the work function refers to has to outlive the queue, since
// published items may still run here.
ItemQueue::~ItemQueue() { finish(); }

// The maker must have finished writing items below count before the call: taking the lock here and
// in run is what makes those writes visible to the threads.
void ItemQueue::publish(size_t count) {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    // The limit never goes down, so a smaller count than before changes nothing.
    ready_ = std::max(ready_, count);
  }
  wake_.notify_all();
}

bool ItemQueue::failed() {
  const std::lock_guard<std::mutex> hold(lock_);
  return failed_;
}

// Closing does not drop work: without a failure, items already published are all run before the
// joins return. A second call, such as the destructor's, finds no threads left and gives the same
// result.
Result<bool> ItemQueue::finish() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    closed_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  // Read without the lock, as no thread is left to write these fields.
  if (failed_) return Result<bool>::failure(error_);
  return true;
}

void ItemQueue::run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    // Sleeps until there is something to do or a reason to leave. The condition is tested under
    // the lock, so a publish between the test and the sleep cannot be missed.
    wake_.wait(hold, [&] { return failed_ || closed_ || next_ < ready_; });
    if (failed_ || next_ >= ready_) return;  // a failure, or closed with nothing left
    const size_t i = next_++;
    // The work runs unlocked; otherwise the threads would take turns and the maker could not
    // publish meanwhile.
    hold.unlock();
    std::string e = work_(i);
    hold.lock();
    // Items already running when another fails may fail as well, and the lower index wins. The
    // test of failed_ comes first because firstFailure_ starts at 0, which no index is below.
    if (!e.empty() && (!failed_ || i < firstFailure_)) {
      failed_ = true;
      firstFailure_ = i;
      error_ = std::move(e);
      // Wakes the threads waiting for more items, so they see the failure and leave.
      wake_.notify_all();
    }
  }
}

}  // namespace plinkwell::cli
