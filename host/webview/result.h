// Error values for the desktop host: every fallible step returns one of these, and only the
// shell's set-up turns them into message boxes and exit codes.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace plinkwell::webview {

/// Broad class of a failure; the message carries the detail that the user sees.
enum class error_code {
  unspecified,
  invalid_argument,
  missing_dependency,
  io_failure,
  unsupported,
  cancelled,
};

struct error_info {
  error_code code = error_code::unspecified;
  std::string message;
};

/// Either a value or an error_info, never both.
template <typename T>
class result {
 public:
  result(T value) : state_(std::move(value)) {}           // NOLINT(google-explicit-constructor)
  result(error_info error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return std::holds_alternative<T>(state_); }
  bool has_error() const { return !ok(); }

  const T& value() const& { return std::get<T>(state_); }
  T& value() & { return std::get<T>(state_); }
  T&& value() && { return std::get<T>(std::move(state_)); }
  const error_info& error() const { return std::get<error_info>(state_); }

 private:
  std::variant<T, error_info> state_;
};

/// A step that yields nothing on success.
class noresult {
 public:
  noresult() = default;
  noresult(error_info error) : error_(std::move(error)), failed_(true) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return !failed_; }
  bool has_error() const { return failed_; }
  const error_info& error() const { return error_; }

 private:
  error_info error_;
  bool failed_ = false;
};

inline error_info makeError(error_code code, std::string message) { return error_info{code, std::move(message)}; }

}  // namespace plinkwell::webview
