// The cost curve of an equipment model: up to nine points (sizes and, at each
// size, a cost, man-hours or a weight), a missing point holding -1, and the
// reading of a value off the curve between two points.
#pragma once

namespace pl::libraries {

// How a value is read between two points ("CpSizingMethod"). Any other value
// of the type reads no value.
enum EMLCurveTypes : int {
  EML_LINEAR = 0,     // "LINEAR"
  EML_LOG_LOG = 1,    // "LOG/LOG"
  EML_SEMILOG_X = 2,  // "SEMILOG X"
  EML_SEMILOG_Y = 3,  // "SEMILOG Y"
  EML_DISCRETE = 4,   // "DISCRETE"
};

// The first point, lowered to every later point above zero and below it: a
// missing first point (-1) stays the answer. -1 for no points.
double GetArrayMin(const double* points, int count);
// The largest point above zero; -1 when there is none.
double GetArrayMax(const double* points, int count);

// The points lower and upper (= lower + 1) that enclose `size`: the first
// interval whose ends are within 1e-4 of the size or hold it strictly between
// them, so a size on an inner point takes the interval below it. 0 when the
// size lies below the smallest point (points 0 and 1), above the largest
// (count - 2 and count - 1) or in no interval; 0 and no change for no points.
int FindBounds(double size, const double* sizes, int count, int& lower, int& upper);

// The value at x between (x1, y1) and (x2, y2) along the curve type; y1 when
// x1 and x2 are within 1e-5. Powers of ten are taken as e to the 2.3025851
// times the exponent, as the library's figures were made. -1.0 for an
// unknown type, a discrete curve past x2, a logarithm of a value not above
// zero, or a result that is not finite.
double CurveFit(EMLCurveTypes type, double x, double x1, double x2, double y1, double y2);

// Rounds half up to 3 decimals in (0, 1], 2 in (1, 10], 1 in (10, 100] and to
// a whole number above 100; zero and negative values are cut toward zero. 1.
int RoundCalcValue(double& value);

}  // namespace pl::libraries
