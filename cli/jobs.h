// Work spread over the processor's cores for the batch commands.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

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

}  // namespace plinkwell::cli
