#include "jobs.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace plinkwell::cli {

Result<int> jobCount(const Args& args) {
  const long long cores = std::max(1u, std::thread::hardware_concurrency());
  auto jobs = args.integer("--jobs", cores, 1, 1024);
  if (!jobs) return Result<int>::failure(jobs.error());
  return static_cast<int>(*jobs);
}

Result<bool> forEachItem(size_t count, int jobs, const std::function<std::string(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex lock;
  size_t firstFailure = count;
  std::string error;
  auto worker = [&] {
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
  const size_t threads = std::min(count, static_cast<size_t>(std::max(1, jobs)));
  std::vector<std::thread> pool;
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  if (!error.empty()) return Result<bool>::failure(error);
  return true;
}

}  // namespace plinkwell::cli
