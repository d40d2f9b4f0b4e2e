// The verdict of a benchmark that states its own bounds: each value it
// notes becomes a counter, and the ratios are checked against their bounds.
// The bounds go into the benchmark's label ("bounds: growth<=12; ..."),
// where bench/run_benchmarks.py finds them to set them beside the counters.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/sizes.h"

namespace pl::bench {

// Each value becomes a counter; when any bound is missed the benchmark ends
// in one error naming them all (an error hides the counters), except when
// only the smallest sizes run: that run checks that the benchmark works, and
// its figures are too small to hold to the bounds.
class Verdict {
 public:
  explicit Verdict(benchmark::State& state) : state_(state) {}
  Verdict(const Verdict&) = delete;
  Verdict& operator=(const Verdict&) = delete;
  ~Verdict() {
    if (missed_ && !SmallestOnly()) {
      static std::string message;
      message = report_;
      state_.SkipWithError(message.c_str());
      return;
    }
    std::string label = description_;
    if (!bounds_.empty()) label += (label.empty() ? "" : " ") + std::string("bounds:") + bounds_;
    if (!label.empty()) state_.SetLabel(label);
  }

  // A text shown before the bounds in the benchmark's label.
  void Describe(const std::string& description) { description_ = description; }

  void Note(const char* counter, double value) {
    state_.counters[counter] = value;
    if (!report_.empty()) report_ += "; ";
    report_ += std::string(counter) + " " + std::to_string(value);
  }

  // Keeps `value` as the figure of `size` in `series` and bounds its growth
  // from the figure at a tenth of the size, when that ran before.
  void BoundGrowth(const char* counter, std::map<int, double>& series, int size, double value, double bound = 12.0) {
    series[size] = value;
    const auto smaller = series.find(size / 10);
    if (smaller != series.end() && smaller->second > 0) Bound(counter, value / smaller->second, bound);
  }

  void Bound(const char* counter, double value, double bound) {
    Note(counter, value);
    missed_ = missed_ || value > bound;
    report_ += (value > bound ? " MISSED (at most " : " (at most ") + std::to_string(bound) + ")";
    char text[32];
    std::snprintf(text, sizeof text, "<=%g", bound);
    bounds_ += (bounds_.empty() ? " " : "; ") + std::string(counter) + text;
  }

 private:
  benchmark::State& state_;
  std::string report_;
  std::string description_;
  std::string bounds_;
  bool missed_ = false;
};

}  // namespace pl::bench
