/*
 * Finds the pair of points around a size, reads a value between two points by the curve's type,
 * and rounds a value by its magnitude. Nothing is stored between calls. FindBounds takes its range
 * from GetArrayMin and GetArrayMax and yields indexes, while CurveFit wants the points themselves,
 * so picking them out is left to the caller.
 */
#include "project/libraries/cost_curve.h"

#include <cmath>

namespace pl::libraries {

namespace {

constexpr double kSizeTolerance = 1e-4;
constexpr double kSameSize = 1e-5;
constexpr double kNoValue = -1.0;
// ln 10 as the library's figures were computed with it.
constexpr double kLn10 = 2.3025851;

double PowerOfTen(double exponent) { return std::exp(kLn10 * exponent); }

double Fit(EMLCurveTypes type, double x, double x1, double x2, double y1, double y2) {
  // Must precede the switch: the interpolating cases divide by the distance between x1 and x2 or
  // between their logarithms.
  if (std::fabs(x1 - x2) <= kSameSize) return y1;
  switch (type) {
    case EML_LINEAR:
      return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
    case EML_LOG_LOG: {
      if (x <= 0.0 || x1 <= 0.0 || x2 <= 0.0 || y1 <= 0.0 || y2 <= 0.0) return kNoValue;
      // For x = 20 between (10, 1000) and (40, 4000), t = 3 + 0.60206 * 0.5 = 3.30103, which reads
      // as about 2000.
      const double t = std::log10(y1) + (std::log10(y2) - std::log10(y1)) * (std::log10(x) - std::log10(x1)) /
                                            (std::log10(x2) - std::log10(x1));
      return PowerOfTen(t);
    }
    case EML_SEMILOG_X:
      if (x <= 0.0 || x1 <= 0.0 || x2 <= 0.0) return kNoValue;
      return y1 + (y2 - y1) * (std::log10(x) - std::log10(x1)) / (std::log10(x2) - std::log10(x1));
    case EML_SEMILOG_Y: {
      if (y1 <= 0.0 || y2 <= 0.0) return kNoValue;
      const double t = std::log10(y1) + (std::log10(y2) - std::log10(y1)) * (x - x1) / (x2 - x1);
      return PowerOfTen(t);
    }
    case EML_DISCRETE:
      if (x <= x1) return y1;
      if (x <= x2) return y2;
      return kNoValue;
  }
  return kNoValue;
}

}  // namespace

double GetArrayMin(const double* points, int count) {
  if (points == nullptr || count < 1) return kNoValue;
  double smallest = points[0];
  for (int i = 1; i < count; ++i) {
    if (points[i] > 0.0 && points[i] < smallest) smallest = points[i];
  }
  return smallest;
}

double GetArrayMax(const double* points, int count) {
  double largest = kNoValue;
  for (int i = 0; points != nullptr && i < count; ++i) {
    if (points[i] > 0.0 && points[i] > largest) largest = points[i];
  }
  return largest;
}

int FindBounds(double size, const double* sizes, int count, int& lower, int& upper) {
  if (sizes == nullptr || count < 1) return 0;
  if (size < GetArrayMin(sizes, count)) {
    lower = 0;
    upper = 1;
    return 0;
  }
  if (size > GetArrayMax(sizes, count)) {
    lower = count - 2;
    upper = count - 1;
    return 0;
  }
  for (int i = 0; i + 1 < count; ++i) {
    // The tolerance serves inner points only, as the range checks above are exact. A NaN size
    // fails every comparison, leaving lower and upper as they were.
    if (std::fabs(size - sizes[i]) <= kSizeTolerance || std::fabs(size - sizes[i + 1]) <= kSizeTolerance ||
        (sizes[i] < size && size < sizes[i + 1])) {
      lower = i;
      upper = i + 1;
      return 1;
    }
  }
  return 0;
}

double CurveFit(EMLCurveTypes type, double x, double x1, double x2, double y1, double y2) {
  const double value = Fit(type, x, x1, x2, y1, y2);
  // Turns an overflowing power of ten, or a NaN or infinite input that reached the arithmetic,
  // into -1.
  return std::isfinite(value) ? value : kNoValue;
}

int RoundCalcValue(double& value) {
  int decimals = 0;
  if (value > 0.0 && value <= 1.0) {
    decimals = 3;
  } else if (value > 1.0 && value <= 10.0) {
    decimals = 2;
  } else if (value > 10.0 && value <= 100.0) {
    decimals = 1;
  }
  const double scale = std::pow(10.0, decimals);
  double t = decimals > 0 ? value * scale : value;
  double whole = 0.0;
  const double fraction = std::modf(t, &whole);
  // 2.347 becomes 234.7, then 235.7 - 0.7 = 235, giving 2.35. For -3.7 the fraction is -0.7, so
  // removing it leaves -3.
  if (fraction * 10.0 >= 5.0) t += 1.0;
  t -= fraction;
  value = decimals > 0 ? t / scale : t;
  return 1;
}

}  // namespace pl::libraries
