// Small result types for our own code: a Status (ok, or a code and a message
// that names the file or value concerned) and Result<T> (a value or a failed
// Status). Specified interfaces convert these to their 1/0 answers once, at
// the boundary. Neither can be dropped silently: a caller checks it, or says
// with IgnoreFailure that a best-effort step may fail.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pl {

enum class StatusCode {
  kOk,
  kNotFound,         // a file, directory or entry does not exist
  kInvalidArgument,  // bad input: a refused name, a path outside its root
  kIoError,          // the operating system refused or failed
};

class [[nodiscard]] Status {
 public:
  Status() = default;

  static Status Ok() { return Status(); }
  static Status NotFound(std::string message) { return Status(StatusCode::kNotFound, std::move(message)); }
  static Status InvalidArgument(std::string message) {
    return Status(StatusCode::kInvalidArgument, std::move(message));
  }
  static Status IoError(std::string message) { return Status(StatusCode::kIoError, std::move(message)); }

  bool ok() const { return code_ == StatusCode::kOk; }
  StatusCode code() const { return code_; }
  const std::string& message() const { return message_; }

  // A number by which the layer that made a failure lets its own callers
  // tell its failures apart (the object store's error number); 0 when none.
  int detail() const { return detail_; }
  Status WithDetail(int detail) && {
    detail_ = detail;
    return std::move(*this);
  }

 private:
  Status(StatusCode code, std::string message) : code_(code), message_(std::move(message)) {}

  StatusCode code_ = StatusCode::kOk;
  std::string message_;
  int detail_ = 0;
};

// A value, or the Status that says why there is none.
// REQUIRES: a Result is built from a failed Status only; value() only when ok().
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  Result(Status status) : status_(std::move(status)) {  // NOLINT(google-explicit-constructor)
    if (status_.ok()) Fail("Result built from an ok Status without a value");
  }

  bool ok() const { return value_.has_value(); }
  const Status& status() const { return status_; }

  T& value() & {
    Check();
    return *value_;
  }
  const T& value() const& {
    Check();
    return *value_;
  }
  T&& value() && {
    Check();
    return std::move(*value_);
  }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  void Check() const {
    if (!value_) Fail(status_.message().c_str());
  }
  [[noreturn]] static void Fail(const char* why) {
    std::fprintf(stderr, "pl::Result misused: %s\n", why);
    std::abort();
  }

  std::optional<T> value_;
  Status status_;
};

// Drops the outcome of a best-effort step whose failure changes nothing for
// the caller; `why` says at the call site why that is so.
inline void IgnoreFailure(const Status& /*outcome*/, std::string_view /*why*/) {}
template <typename T>
void IgnoreFailure(const Result<T>& /*outcome*/, std::string_view /*why*/) {}

}  // namespace pl
