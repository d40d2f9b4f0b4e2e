// The cost conversion dialogs of the cost libraries without windows: a
// library whose cost basis differs from the project's currency asks for the
// factor by which its costs are divided. Every request is turned into a
// ConversionRecord, answered by the policy the host sets and handed, with
// its answer, to the sink the host sets (by default printed to standard
// error). Without a policy the dialog is declined.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/export.h"

// The equipment model library's dialog: the project's currency symbol, the
// library's cost basis and the factor, preset by the caller. Non-zero when
// confirmed; the factor then holds the answer (or stays as preset when the
// policy confirmed without one).
PL_EXPORT int plapig_EML_Specify_Conversion(const char* symbol, const char* basis, double& factor);

namespace pl::ui {

struct ConversionRecord {
  std::string dialog;  // which dialog asked: "EML" or "UCL"
  std::string symbol;  // the project's currency symbol
  std::string basis;   // the library's cost basis
  double preset = 0;   // the factor as the caller preset it
  bool confirmed = false;
  double factor = 0;  // the factor given back; set before the sink sees the record
};

// A policy answers a factor to confirm, nothing to decline; an answer that
// is not a number confirms with the preset left as it was.
using ConversionPolicy = std::function<std::optional<double>(const ConversionRecord&)>;
using ConversionSink = std::function<void(const ConversionRecord&)>;

// Each returns the one it replaces; a null sink restores the default.
PL_EXPORT ConversionPolicy SetConversionPolicy(ConversionPolicy policy);
PL_EXPORT ConversionSink SetConversionSink(ConversionSink sink);

// Shows the dialog `dialog` ("EML", "UCL"); the answer of the specified
// dialog functions.
PL_EXPORT int AskConversion(std::string_view dialog, const char* symbol, const char* basis, double& factor);

// For tests of any layer: records every request while it lives and answers
// with `factor` (none: declines). Puts the previous sink and policy back.
class ScopedConversionRecorder {
 public:
  explicit ScopedConversionRecorder(std::optional<double> factor)
      : previous_sink_(SetConversionSink([this](const ConversionRecord& record) { records_.push_back(record); })),
        previous_policy_(SetConversionPolicy([factor](const ConversionRecord&) { return factor; })) {}
  ~ScopedConversionRecorder() {
    SetConversionSink(previous_sink_);
    SetConversionPolicy(previous_policy_);
  }
  ScopedConversionRecorder(const ScopedConversionRecorder&) = delete;
  ScopedConversionRecorder& operator=(const ScopedConversionRecorder&) = delete;

  const std::vector<ConversionRecord>& records() const { return records_; }

 private:
  std::vector<ConversionRecord> records_;
  ConversionSink previous_sink_;
  ConversionPolicy previous_policy_;
};

}  // namespace pl::ui
