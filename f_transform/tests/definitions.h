// The F-transforms evaluated from their definitions, in long double, for the
// tests to hold the library against. Nothing here follows the library's
// algorithm: every basic function is evaluated at every sample, and the
// components are the weighted means, minima and maxima over all of them.
//
// Data are column-major: a picture of `rows` x `columns` has the sample of
// column x, row y at x * rows + y, and its components (Kx along x, Ky along
// y) at i * Ky + j. A vector is a picture of one row.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace definitions {

// degree[k][position] of every basic function of one axis.
using AxisDegrees = std::vector<std::vector<long double>>;

// Triangle k of an axis of width h: 1 on node k*h, 0 from the nodes beside.
inline long double triangle(long double k, long double x, long double h) {
  const long double d = std::fabs(x - k * h) / h;
  return d < 1 ? 1 - d : 0.0L;
}

// Trapezoid K of an axis of width h and lateral width w > 0: 1 on its
// plateau [(K - m) h, (K - m + 1) h], m = ceil(w / h), linear down to 0 at a
// distance w on both sides.
inline long double trapezoid(long K, long double x, long double h, long double w, long m) {
  const long double lo = (K - m) * h;
  const long double hi = lo + h;
  const long double outside = x < lo ? lo - x : (x > hi ? x - hi : 0.0L);
  return std::max(0.0L, 1 - outside / w);
}

// The axes of `length` samples at positions 0 .. length - 1.
inline AxisDegrees triangleAxis(unsigned length, double h) {
  const long count = static_cast<long>(std::ceil((length - 1.0) / h)) + 1;
  AxisDegrees a(count, std::vector<long double>(length));
  for (long k = 0; k < count; ++k)
    for (unsigned x = 0; x < length; ++x) a[k][x] = triangle(k, x, h);
  return a;
}

inline AxisDegrees trapezoidAxis(unsigned length, double h, double w) {
  const long m = static_cast<long>(std::ceil(w / h));
  const long count = static_cast<long>(std::ceil((length - 1.0) / h)) + 2 * m;
  AxisDegrees a(count, std::vector<long double>(length));
  for (long k = 0; k < count; ++k)
    for (unsigned x = 0; x < length; ++x) a[k][x] = trapezoid(k, x, h, w, m);
  return a;
}

// The row axis of a vector: one function, 1 at its one position.
inline AxisDegrees unitAxis() { return AxisDegrees{{1.0L}}; }

enum class Algebra { Standard, Lower, Upper };

// The degree of a combination: product (standard) or t-norm (Lukasiewicz).
inline long double combine(Algebra a, long double dx, long double dy) {
  return a == Algebra::Standard ? dx * dy : std::max(0.0L, dx + dy - 1);
}

inline long double residuum(long double a, long double b) { return std::min(1.0L, 1 - a + b); }
inline long double tNorm(long double a, long double b) { return std::max(0.0L, a + b - 1); }

// Direct transform: weighted means (0 where no sample has weight), minima of
// residua (lower) or maxima of t-norms (upper) over every sample.
inline std::vector<long double> components(Algebra algebra, const std::vector<double>& f,
                                           const AxisDegrees& ax, const AxisDegrees& ay) {
  const std::size_t rows = ay[0].size(), columns = ax[0].size();
  std::vector<long double> c(ax.size() * ay.size());
  for (std::size_t i = 0; i < ax.size(); ++i)
    for (std::size_t j = 0; j < ay.size(); ++j) {
      long double sum = 0, weights = 0;
      long double extreme = algebra == Algebra::Lower ? 1.0L : 0.0L;
      for (std::size_t x = 0; x < columns; ++x)
        for (std::size_t y = 0; y < rows; ++y) {
          const long double a = combine(algebra, ax[i][x], ay[j][y]);
          const long double v = f[x * rows + y];
          sum += a * v;
          weights += a;
          if (algebra == Algebra::Lower) extreme = std::min(extreme, residuum(a, v));
          if (algebra == Algebra::Upper) extreme = std::max(extreme, tNorm(a, v));
        }
      c[i * ay.size() + j] =
          algebra == Algebra::Standard ? (weights != 0 ? sum / weights : 0.0L) : extreme;
    }
  return c;
}

// The weight sum of every standard component, to tell the components that
// the samples fix from those that rest on a weight of rounding size.
inline std::vector<long double> weightSums(const AxisDegrees& ax, const AxisDegrees& ay) {
  std::vector<long double> w(ax.size() * ay.size(), 0.0L);
  for (std::size_t i = 0; i < ax.size(); ++i)
    for (std::size_t j = 0; j < ay.size(); ++j)
      for (std::size_t x = 0; x < ax[i].size(); ++x)
        for (std::size_t y = 0; y < ay[j].size(); ++y) w[i * ay.size() + j] += ax[i][x] * ay[j][y];
  return w;
}

// Inverse transform at every sample position: the weighted sum (standard),
// the maximum of t-norms (lower) or the minimum of residua (upper).
inline std::vector<long double> inverse(Algebra algebra, const std::vector<long double>& c,
                                        const AxisDegrees& ax, const AxisDegrees& ay) {
  const std::size_t rows = ay[0].size(), columns = ax[0].size();
  std::vector<long double> out(rows * columns);
  for (std::size_t x = 0; x < columns; ++x)
    for (std::size_t y = 0; y < rows; ++y) {
      long double s = algebra == Algebra::Upper ? 1.0L : 0.0L;
      for (std::size_t i = 0; i < ax.size(); ++i)
        for (std::size_t j = 0; j < ay.size(); ++j) {
          const long double a = combine(algebra, ax[i][x], ay[j][y]);
          const long double v = c[i * ay.size() + j];
          if (algebra == Algebra::Standard) s += a * v;
          if (algebra == Algebra::Lower) s = std::max(s, tNorm(a, v));
          if (algebra == Algebra::Upper) s = std::min(s, residuum(a, v));
        }
      out[x * rows + y] = s;
    }
  return out;
}

}  // namespace definitions
