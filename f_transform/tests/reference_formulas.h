// Independent evaluations of the defining formulas, for the tests to compare
// the library against.
#pragma once

#include <cmath>

// Triangle of half-width h on node k (at k*h), evaluated at x.
inline double triangle(double k, double x, double h) {
  const double d = std::fabs(x - k * h) / h;
  return d < 1 ? 1 - d : 0.0;
}
