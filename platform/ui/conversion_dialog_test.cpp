/*
 * Drives the conversion dialogs through a scoped recorder that supplies the answer and keeps each
 * request. It checks the return value, the caller's factor and the recorded fields together.
 */
#include "platform/ui/conversion_dialog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace pl::ui {
namespace {

TEST(ConversionDialogTest, ThePolicyConfirmsOrDeclinesAndEveryRequestIsRecorded) {
  struct Case {
    std::optional<double> policy;
    int answer;
    double factor;
  };
  const Case cases[] = {
      {std::nullopt, 0, -1},                                // declined: the preset stays
      {2.5, 1, 2.5},                                         // confirmed with a factor
      {std::numeric_limits<double>::quiet_NaN(), 1, -1},    // confirmed without one
  };
  for (const Case& c : cases) {
    // A new recorder for each case starts with no records and restores the previous handlers at
    // the end of the pass.
    ScopedConversionRecorder recorder(c.policy);
    double factor = -1;
    EXPECT_EQ(plapig_EML_Specify_Conversion("EUR", "USD", factor), c.answer);
    EXPECT_EQ(factor, c.factor);
    ASSERT_EQ(recorder.records().size(), 1u);
    const ConversionRecord& record = recorder.records()[0];
    EXPECT_EQ(record.dialog, "EML");
    EXPECT_EQ(record.symbol, "EUR");
    EXPECT_EQ(record.basis, "USD");
    EXPECT_EQ(record.preset, -1);
    EXPECT_EQ(record.confirmed, c.answer != 0);
  }
  // The recorders are gone, so no policy is set; the null symbol and basis must be accepted as
  // empty strings.
  double factor = 3;
  EXPECT_EQ(AskConversion("UCL", nullptr, nullptr, factor), 0) << "no policy declines";
  EXPECT_EQ(factor, 3);
}

}  // namespace
}  // namespace pl::ui
