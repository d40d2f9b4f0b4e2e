/*
 * Checks the curve functions with small tables of cases and literal expected figures. The tests
 * share no state and follow the steps of a reading: values by curve type, inputs that give no
 * value, the choice of interval, and rounding. A failing table row prints its input, so it can be
 * found without a debugger.
 */
#include "project/libraries/cost_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pl::libraries {
namespace {

TEST(CostCurveTest, ValuesAreReadOffEachCurveType) {
  struct Case {
    EMLCurveTypes type;
    double x, x1, x2, y1, y2;
    double expected;
    double tolerance;
  };
  // The tolerances differ on purpose: discrete and same-size rows return a given y or -1 unchanged
  // and must match exactly, while the log/log row is tight enough to notice a different ln 10.
  const Case cases[] = {
      {EML_LINEAR, 15, 10, 20, 1000, 2000, 1500, 1e-9},
      {EML_SEMILOG_Y, 15, 10, 20, 1000, 10000, 3162.28, 0.01},
      {EML_LOG_LOG, 20, 10, 40, 1000, 4000, 2000.00005, 2e-5},
      {EML_SEMILOG_X, std::sqrt(1000.0), 10, 100, 1000, 2000, 1500, 1e-9},
      {EML_DISCRETE, 10, 10, 20, 1000, 2000, 1000, 0},
      {EML_DISCRETE, 15, 10, 20, 1000, 2000, 2000, 0},
      {EML_DISCRETE, 25, 10, 20, 1000, 2000, -1.0, 0},
      {EML_LINEAR, 15, 10, 10.000001, 1000, 2000, 1000, 0},  // sizes that count as one
      {static_cast<EMLCurveTypes>(9), 15, 10, 20, 1000, 2000, -1.0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(CurveFit(c.type, c.x, c.x1, c.x2, c.y1, c.y2), c.expected, c.tolerance) << c.type << " at " << c.x;
  }
  // The rounded factor, not the exact ln 10, makes the log/log figure.
  EXPECT_GT(CurveFit(EML_LOG_LOG, 20, 10, 40, 1000, 4000), 2000.00001);
}

TEST(CostCurveTest, LogarithmsOfMissingPointsGiveNoValue) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(CurveFit(EML_LOG_LOG, 15, -1, 20, 1000, 2000), -1.0);
  EXPECT_EQ(CurveFit(EML_LOG_LOG, 15, 10, 20, -1, 2000), -1.0);
  EXPECT_EQ(CurveFit(EML_LOG_LOG, 0, 10, 20, 1000, 2000), -1.0);
  EXPECT_EQ(CurveFit(EML_SEMILOG_X, 15, -1, 20, 1000, 2000), -1.0);
  EXPECT_EQ(CurveFit(EML_SEMILOG_Y, 15, 10, 20, 0, 2000), -1.0);
  EXPECT_EQ(CurveFit(EML_SEMILOG_Y, 1e6, 10, 20, 1000, 2000), -1.0);  // overflows
  // The infinite y1 makes the sum infinity minus infinity, a NaN, which the finite check in
  // CurveFit turns into -1.
  EXPECT_EQ(CurveFit(EML_LINEAR, 15, 10, 20, inf, 2000), -1.0);
  EXPECT_EQ(CurveFit(EML_LINEAR, nan, 10, 20, 1000, 2000), -1.0);
}

TEST(CostCurveTest, BoundsEncloseTheSizeWithinTheirTolerance) {
  const double sizes[9] = {10, 20, 30, -1, -1, -1, -1, -1, -1};
  struct Case {
    double x;
    int result, lower, upper;
  };
  // 20 ends the first interval and begins the second, and the first match wins. 30.00005 is above
  // the maximum of 30, so it gets the last two places of the array, 7 and 8, not those of the last
  // filled sizes.
  const Case cases[] = {
      {15, 1, 0, 1}, {20, 1, 0, 1},      {10, 1, 0, 1},       {30, 1, 1, 2},
      {25, 1, 1, 2}, {9.99995, 0, 0, 1}, {30.00005, 0, 7, 8}, {20.00005, 1, 0, 1},
  };
  for (const Case& c : cases) {
    // No case expects -9, so a match proves that FindBounds wrote both indexes, even where it
    // answers 0.
    int lower = -9;
    int upper = -9;
    EXPECT_EQ(FindBounds(c.x, sizes, 9, lower, upper), c.result) << c.x;
    EXPECT_EQ(lower, c.lower) << c.x;
    EXPECT_EQ(upper, c.upper) << c.x;
  }
  EXPECT_EQ(GetArrayMin(sizes, 9), 10);
  EXPECT_EQ(GetArrayMax(sizes, 9), 30);

  const double first_missing[9] = {-1, 20, 30, -1, -1, -1, -1, -1, -1};
  EXPECT_EQ(GetArrayMin(first_missing, 9), -1);
  int lower = -9;
  int upper = -9;
  // With -1 as the minimum, 15 is not below the range, and it lies strictly between -1 and 20, so
  // the first interval holds it.
  EXPECT_EQ(FindBounds(15, first_missing, 9, lower, upper), 1);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 1);

  const double none[3] = {-1, -1, -1};
  EXPECT_EQ(GetArrayMax(none, 3), -1);
  EXPECT_EQ(FindBounds(15, nullptr, 9, lower, upper), 0);
  EXPECT_EQ(FindBounds(15, none, 0, lower, upper), 0);
  EXPECT_EQ(GetArrayMin(none, 0), -1);
}

TEST(CostCurveTest, ResultsAreRoundedByTheirSize) {
  struct Case {
    double value, rounded;
  };
  // 1.0 belongs to the three-decimal band, and 100.4 and 100.5 lie on either side of the half that
  // rounds up.
  const Case cases[] = {{0.12345, 0.123}, {5.555, 5.56}, {55.55, 55.6}, {100.4, 100},
                        {100.5, 101},     {-3.7, -3},    {0.0, 0.0},    {1.0, 1.0}};
  for (const Case& c : cases) {
    double value = c.value;
    EXPECT_EQ(RoundCalcValue(value), 1);
    EXPECT_NEAR(value, c.rounded, 1e-9) << c.value;
  }
}

}  // namespace
}  // namespace pl::libraries
