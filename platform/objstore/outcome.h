// The answer of a store operation: a value, or a failure with the store's
// error number (what the loader reports as its last error) and a message
// naming the file, object or slot.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace pl::objstore {

// Error numbers of the loader; kNoSlot (3) is the one callers test for.
enum class LoadError : int {
  kNone = 0,
  kFileNotOpen = 1,
  kNoObject = 2,
  kNoSlot = 3,
  kWrongType = 4,
  kBadName = 5,
  kNoFile = 6,
  kFileExists = 7,
  kStorage = 8,
  kTooLong = 9,
};

struct Failure {
  LoadError code = LoadError::kStorage;
  std::string message;
};

// REQUIRES: value() only when ok(); failure() only when !ok().
template <typename T>
class Outcome {
 public:
  Outcome(T value) : value_(std::move(value)) {}               // NOLINT(google-explicit-constructor)
  Outcome(Failure failure) : failure_(std::move(failure)) {}   // NOLINT(google-explicit-constructor)

  bool ok() const { return value_.has_value(); }
  T& value() & { return Check(), *value_; }
  const T& value() const& { return Check(), *value_; }
  T&& value() && { return Check(), std::move(*value_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  const Failure& failure() const { return failure_; }

 private:
  void Check() const {
    if (!value_) {
      std::fprintf(stderr, "pl::objstore::Outcome misused: %s\n", failure_.message.c_str());
      std::abort();
    }
  }

  std::optional<T> value_;
  Failure failure_;
};

// An operation with no value.
struct Done {};
using OutcomeStatus = Outcome<Done>;
inline OutcomeStatus Success() { return Done{}; }

}  // namespace pl::objstore
