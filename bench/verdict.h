// The verdict of a benchmark that states its own bounds: each value it
// notes becomes a counter, and the ratios are checked against their bounds.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace pl::bench {

// Each value becomes a counter; when any bound is missed the benchmark ends
// in one error naming them all (an error hides the counters).
class Verdict {
 public:
  explicit Verdict(benchmark::State& state) : state_(state) {}
  Verdict(const Verdict&) = delete;
  Verdict& operator=(const Verdict&) = delete;
  ~Verdict() {
    if (!missed_) return;
    static std::string message;
    message = report_;
    state_.SkipWithError(message.c_str());
  }

  void Note(const char* counter, double value) {
    state_.counters[counter] = value;
    if (!report_.empty()) report_ += "; ";
    report_ += std::string(counter) + " " + std::to_string(value);
  }

  void Bound(const char* counter, double value, double bound) {
    Note(counter, value);
    missed_ = missed_ || value > bound;
    report_ += (value > bound ? " MISSED (at most " : " (at most ") + std::to_string(bound) + ")";
  }

 private:
  benchmark::State& state_;
  std::string report_;
  bool missed_ = false;
};

}  // namespace pl::bench
