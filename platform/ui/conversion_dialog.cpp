/*
 * Answers cost conversion requests without a window. AskConversion builds a record, lets the
 * policy fill in the answer, shows the finished record to the sink and only then writes the
 * caller's factor. Policy and sink are process-wide and are replaced or copied under one mutex.
 */
#include "platform/ui/conversion_dialog.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <utility>

namespace pl::ui {
namespace {

std::mutex& HandlerMutex() {
  static std::mutex mutex;
  return mutex;
}

void PrintToStderr(const ConversionRecord& record) {
  std::fprintf(stderr, "[%s cost conversion] project currency %s, library cost basis %s: %s %g\n",
               record.dialog.c_str(), record.symbol.c_str(), record.basis.c_str(),
               record.confirmed ? "confirmed" : "declined", record.factor);
}

ConversionSink& CurrentSink() {
  static ConversionSink sink = PrintToStderr;
  return sink;
}

ConversionPolicy& CurrentPolicy() {
  static ConversionPolicy policy;
  return policy;
}

}  // namespace

ConversionPolicy SetConversionPolicy(ConversionPolicy policy) {
  std::lock_guard<std::mutex> guard(HandlerMutex());
  return std::exchange(CurrentPolicy(), std::move(policy));
}

ConversionSink SetConversionSink(ConversionSink sink) {
  std::lock_guard<std::mutex> guard(HandlerMutex());
  return std::exchange(CurrentSink(), sink ? std::move(sink) : ConversionSink(PrintToStderr));
}

int AskConversion(std::string_view dialog, const char* symbol, const char* basis, double& factor) {
  ConversionSink sink;
  ConversionPolicy policy;
  {
    // Copies the handlers so that they run outside the lock; a handler that calls
    // SetConversionPolicy or SetConversionSink would otherwise deadlock on this non-recursive
    // mutex.
    std::lock_guard<std::mutex> guard(HandlerMutex());
    sink = CurrentSink();
    policy = CurrentPolicy();
  }
  ConversionRecord record{std::string(dialog), symbol != nullptr ? symbol : "", basis != nullptr ? basis : "", factor,
                          false, factor};
  if (policy) {
    if (const std::optional<double> answer = policy(record)) {
      record.confirmed = true;
      // With a preset of 3, an answer of 2.5 gives 2.5, while NaN confirms and leaves 3.
      if (!std::isnan(*answer)) record.factor = *answer;
    }
  }
  if (sink) sink(record);
  // A declined request leaves the caller's variable untouched.
  if (record.confirmed) factor = record.factor;
  return record.confirmed ? 1 : 0;
}

}  // namespace pl::ui

int plapig_EML_Specify_Conversion(const char* symbol, const char* basis, double& factor) {
  return pl::ui::AskConversion("EML", symbol, basis, factor);
}
