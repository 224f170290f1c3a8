// The F-transform of a call worked out from its definitions, to hold the
// library's results against. Written from the mathematics, not from the
// library: nothing of the library's is called, no partition is asked for an
// element, nothing is done in blocks or with weight tables. Every basic
// function is evaluated from its formula, in long double, at every sample
// it can reach:
//
// - Standard algebra (type codes 0 and 3): basic function k is the triangle
//   of half-width h on the node k h, A_k(x) = max(0, 1 - |x - k h| / h), for
//   k = 0 .. ceil((n - 1) / h). Component k = sum_i f_i A_k(x_i) / sum_i
//   A_k(x_i), or 0 where no sample has weight; the inverse at x is
//   sum_k F_k A_k(x). A picture takes the product of the two axes'
//   triangles (x the column index with the first width, y the row index
//   with the second). Type code 0 on a picture truncates the widths toward
//   zero first.
// - Lukasiewicz algebra (type codes 1 and 2): basic function K is the
//   trapezoid that is 1 on the element [(K - m) h, (K - m + 1) h]
//   (the domain's end belongs to the last element) and falls linearly to 0
//   over the lateral width w on each side, m = ceil(w / h), K = 0 ..
//   ceil((n - 1) / h) + 2 m - 1; with w = 0 it is 1 on its element and 0
//   elsewhere. A picture's degree is the t-norm max(0, A(x) + B(y) - 1).
//   Lower component K = min(1, min_i (1 - A_K(x_i)) + f_i), upper component
//   = max(0, max_i A_K(x_i) + f_i - 1); lower inverse at x = max_K max(0,
//   A_K(x) + C_K - 1), upper inverse = min_K min(1, (1 - A_K(x)) + C_K).
//   These extremes over every function hold for data and components in
//   [0, 1], where a degree of 0 changes nothing. Outside it they are taken,
//   as the library's walk takes them, over the functions that a sample's
//   walk reaches, whatever their degree there: on each axis the function
//   c of the element that holds the sample (an interior node belongs to the
//   element on its left, the domain's end to the last element), every one
//   up to c + m, whose plateau that element is, and after it every next one
//   while its degree is not 0; a picture reaches every combination of its
//   axes' functions. Data and components in [0, 1] are held against both.
//
// Counts follow the count rule in double (the arithmetic the output's size
// is promised in).
//
// Tolerances. The library computes in double, so its degrees differ from
// the exact ones by the rounding of a position against the nodes: a few
// units in the last place of the position, the width and the lateral width.
// A weighted mean is allowed 1e-9 of the sum of its |terms| plus what those
// degree errors can move it (a component whose weight is within the degree
// errors of 0 may read 0 or any mean of its samples). A Lukasiewicz degree
// is taken as the range of the trapezoid over the position give or take
// that rounding, so that a position on the end of a plateau may count as on
// it or off it; the component must lie between the minima (maxima) of the
// two ends of those ranges, up to 1e-10 (and a few units in the last place
// of a value far from 1). Where a position lies within that rounding of a
// node, or a degree past the plateau within it of 0, the walks of either
// reading count: a function that only one of them reaches may count or not
// (it widens the bounds, nothing is skipped). On binary-fraction widths
// coarse enough that the library's node and slope arithmetic cannot round,
// the reach is exactly that of the formulas.
// Where the definitions and the library's arithmetic part ways by nature,
// the check is skipped: samples or components that are not finite (types 0
// and 3), sums that may overflow a double.
#pragma once

#include <string>
#include <vector>

namespace vbxoracle {

// One call of an entry point, as the plug-ins and the library take it.
struct Call {
  int typeCode = 3;  // 0 picture kernel (a vector takes 3), 1 lower, 2 upper, 3 standard
  unsigned rows = 1;
  unsigned columns = 1;  // a vector has rows or columns equal to 1
  double widths[2] = {1.0, 1.0};    // x (along the columns) first, then y
  double laterals[2] = {0.0, 0.0};  // types 1 and 2 only
};

// Components along x and along y (1 for a vector); the output of a direct
// transform is y x x, column-major (component i along x, j along y at
// i * y + j). A vector's components lie along x.
struct Extents {
  long long x;
  long long y;
};
Extents componentExtents(const Call& call);

// Each check returns an empty text when the values are what the definitions
// allow, or else says where they are not. `samples` and the values of the
// inverse are column-major rows x columns; `components` are laid out as the
// direct transform's output.
std::string checkDirect(const Call& call, const double* samples, const double* components);
std::string checkInverse(const Call& call, const double* components, const double* values);
// When every sample is the same finite value c (types 1 and 2: in [0, 1]),
// the filter gives c at every sample.
std::string checkFilterOfConstant(const Call& call, const double* samples,
                                  const double* filtered);

// The functions along an axis (0: x, the columns or the whole vector; 1: y,
// the rows) whose components the walk of a sample at `position` reaches, for
// type codes 1 and 2, in ascending order; `sure` is false where the rounding
// of a node or of a degree near 0 leaves it open.
struct ReachedFunction {
  long long function;
  bool sure;
};
std::vector<ReachedFunction> reachedFunctions(const Call& call, unsigned axis,
                                              long long position);

// How many values the checks compared and how many they had to skip.
struct Tally {
  unsigned long long compared = 0;
  unsigned long long skipped = 0;
  unsigned long long constantCalls = 0;
  // Lukasiewicz values held against the terms of the functions that each
  // walk reaches (all of them, in [0, 1] or not).
  unsigned long long reachCompared = 0;
};
Tally& tally();

}  // namespace vbxoracle
