// Lukasiewicz calls (type codes 1 and 2) on data outside [0, 1], worked out
// by hand, for the library's and the plug-ins' tests. The values hang on
// which basic functions each sample's walk reaches: on each axis the
// function c of the element that holds the sample, whatever its degree,
// every one up to c + m (m = ceil(w / h), the function whose plateau that
// element is), and after it every next one until the first of degree 0. A
// function reached with degree 0 still moves a component here:
// R(0, f) = min(1, 1 + f) < 1 for f < 0, T(0, f) = max(0, f - 1) > 0 for
// f > 1. A picture reaches every combination of its axes' functions, with
// the degree max(0, a + b - 1); where a + b < 1 that clamp is what keeps the
// term from moving further.
//
// R(d, f) = min(1, 1 - d + f), T(d, f) = max(0, d + f - 1). Lower
// components are min(1, R over the samples that reach them), upper ones
// max(0, T ...); the lower filter is max(0, T(d, C) over the components that
// a position reaches), the upper one min(1, R(d, C) ...).
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <vector>

namespace outside_unit {

struct HandCase {
  const char* name;
  int typeCode;
  unsigned rows, columns;  // a vector is one row
  double widths[2];        // x (the columns) first, then y
  double laterals[2];
  unsigned ky;                     // components along y: 1 for a vector
  std::vector<double> samples;     // column-major: column x, row y at x * rows + y
  std::vector<double> components;  // Ky x Kx column-major: (i, j) at i * Ky + j
  std::vector<double> filtered;
  // Binary fractions throughout, compared bit for bit; else the degrees are
  // sevenths and the like, and the results are held to 1e-12.
  bool exact;
};

inline void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

// h = 1, w = 1 over 0 .. 3 (m = 1, functions 0 .. 4, K is 1 on [K - 1, K]
// and 0 at K - 2 and K + 1). Every position but 0 lies on the node that
// ends its element, so the walk from x >= 1 starts with function x - 1 at
// degree 0, then x (1) and x + 1 (1), and stops at x + 2 (0); x = 0 reaches
// 0 and 1 (both 1) and stops at 2.
// Lower, samples 0.5 -0.75 0.5 0.75:
//   C0 = min(R(1, 0.5), R(0, -0.75)) = min(0.5, 0.25) = 0.25 (the visit at 0)
//   C1 = min(0.5, -0.75, R(0, 0.5) = 1) = -0.75
//   C2 = min(-0.75, 0.5, R(0, 0.75) = 1) = -0.75
//   C3 = min(0.5, 0.75) = 0.5 (a walk from 1 that went on to 3 would give 0.25)
//   C4 = min(1, 0.75) = 0.75
//   filter: x = 0: max(T(1, 0.25), T(1, -0.75)) = 0.25; x = 1: T(0, 0.25),
//   T(1, -0.75), T(1, -0.75) all 0; x = 2: max(0, 0, T(1, 0.5)) = 0.5;
//   x = 3: max(0, 0.5, 0.75) = 0.75.
// Upper, samples 0.5 1.75 0.25 0.5:
//   U0 = max(T(1, 0.5), T(0, 1.75)) = max(0.5, 0.75) = 0.75 (the visit at 0)
//   U1 = max(0.5, 1.75, T(0, 0.25) = 0) = 1.75;  U2 = max(1.75, 0.25, 0) = 1.75
//   U3 = max(0.25, 0.5) = 0.5 (the walk from 1 going on to 3 would give 0.75)
//   U4 = 0.5
//   filter: x = 0: min(R(1, 0.75), R(1, 1.75)) = 0.75; x = 1: min(R(0, 0.75),
//   1, 1) = 1; x = 2: min(1, 1, R(1, 0.5)) = 0.5; x = 3: min(1, 0.5, 0.5) = 0.5.
//
// h = 2, w = 1 over 0 .. 3 (elements [0, 2], [2, 3]; m = 1, functions 0 .. 3,
// K is 1 on [2K - 2, 2K], 0 one position beyond). Runs: x = 0: 0 (1), 1 (1);
// x = 1: 0 (0), 1 (1); x = 2 (the node, element 0): 0 (0), 1 (1), 2 (1);
// x = 3: 1 (0), 2 (1). Function 3 rises from 3 and no walk reaches it: it
// keeps the start, 1 or 0 (a walk from 3 that went one function too far
// would give it R(0, -0.25) = 0.75 or T(0, 1.75) = 0.75).
// Lower, samples 0.75 -0.5 0.25 -0.25:
//   C0 = min(0.75, R(0, -0.5), R(0, 0.25)) = min(0.75, 0.5, 1) = 0.5
//   C1 = min(0.75, -0.5, 0.25, R(0, -0.25)) = -0.5;  C2 = min(0.25, -0.25) = -0.25
//   filter: 0: max(T(1, 0.5), 0) = 0.5; 1, 2, 3: every term 0.
// Upper, samples 0.25 1.5 0.5 1.75:
//   U0 = max(0.25, T(0, 1.5), T(0, 0.5)) = 0.5;  U1 = max(0.25, 1.5, 0.5, 0.75) = 1.5
//   U2 = max(0.5, 1.75) = 1.75
//   filter: 0: min(R(1, 0.5), 1) = 0.5; 1 .. 3: every term 1.
//
// h = 0.7, w = 0.7 over 0 .. 7 (10 elements, nodes 0.7 k, m = 1, functions
// 0 .. 11; K is 1 on [0.7 (K - 1), 0.7 K] with slopes 0.7 wide). Position x
// in element c, u = x / 0.7 - c, reaches c (1 - u), c + 1 (1), c + 2 (u):
//   x = 0: 0 (1), 1 (1)            x = 4 (c 5): 5 (2/7), 6 (1), 7 (5/7)
//   x = 1 (c 1): 1 (4/7), 2, 3 (3/7)    x = 5 (c 7): 7 (6/7), 8, 9 (1/7)
//   x = 2 (c 2): 2 (1/7), 3, 4 (6/7)    x = 6 (c 8): 8 (3/7), 9, 10 (4/7)
//   x = 3 (c 4): 4 (5/7), 5, 6 (2/7)    x = 7 (node 10, c 9): 9 (0), 10, 11
// Lower, samples 0.5 -0.25 0.75 0.25 1.5 0.75 0.75 -0.5:
//   C0 = 0.5; C1 = min(0.5, 3/7 - 1/4) = 5/28; C2 = min(-1/4, 6/7 + 3/4) = -1/4
//   C3 = min(4/7 - 1/4, 3/4) = 9/28; C4 = min(1/7 + 3/4, 2/7 + 1/4) = 15/28
//   C5 = min(1/4, 5/7 + 3/2) = 1/4; C6 = min(5/7 + 1/4, 3/2) = 27/28
//   C7 = min(2/7 + 3/2, 1/7 + 3/4) = 25/28; C8 = min(3/4, 4/7 + 3/4) = 3/4
//   C9 = min(6/7 + 3/4, 3/4, R(0, -1/2)) = 1/2 (the visit at 0, from x = 7)
//   C10 = min(3/7 + 3/4, -1/2) = -1/2; C11 = -1/2
//   filter: 0: T(1, 1/2) = 1/2; 1: 0; 2: max(T(1, 9/28), T(6/7, 15/28)) = 11/28;
//   3: T(5/7, 15/28) = T(1, 1/4) = T(2/7, 27/28) = 1/4; 4: T(1, 27/28) = 27/28;
//   5: T(6/7, 25/28) = T(1, 3/4) = 3/4; 6: T(1, 1/2) = 1/2; 7: 0.
// Upper, samples 0.5 1.25 0.25 0.75 0.5 0.25 0.25 1.5:
//   U0 = 1/2; U1 = max(1/2, 5/4 - 3/7) = 23/28; U2 = max(5/4, 1/4 - 6/7) = 5/4
//   U3 = max(5/4 - 4/7, 1/4) = 19/28; U4 = max(1/4 - 1/7, 3/4 - 2/7) = 13/28
//   U5 = 3/4; U6 = max(3/4 - 5/7, 1/2) = 1/2; U7 = max(1/2 - 2/7, 1/4 - 1/7) = 3/14
//   U8 = 1/4; U9 = max(1/4 - 6/7, 1/4, T(0, 3/2)) = 1/2 (the visit at 0)
//   U10 = max(1/4 - 3/7, 3/2) = 3/2; U11 = 3/2
//   filter: 0: 1/2; 1: 1; 2: min(R(1, 19/28), R(6/7, 13/28)) = 17/28;
//   3: R(5/7, 13/28) = R(1, 3/4) = 3/4; 4: R(1, 1/2) = R(5/7, 3/14) = 1/2;
//   5: R(1, 1/4) = 1/4; 6: R(1, 1/2) = 1/2; 7: 1.
//
// h = 0.7, w = 2.1 over 0 .. 2: 2.1 / 0.7 is 3.0000000000000004 in double,
// so m = 4 (3 elements, functions 0 .. 10). K is 1 on [0.7 (K - 4),
// 0.7 (K - 3)], rises from 0.7 (K - 7) and falls to 0.7 K. The slopes end
// between nodes, so function c, reached first, has degree 0 at every
// position of its element but 0:
//   x = 0: 0 (0), 1 (1/3), 2 (2/3), 3 (1), 4 (1), 5 (2/3), 6 (1/3); stop at 7
//   x = 1 (c 1): 1 (0), 2 (4/21), 3 (11/21), 4 (18/21), 5 (1), 6 (17/21),
//     7 (10/21), 8 (3/21); stop at 9
//   x = 2 (c 2): 2 (0), 3 (1/21), 4 (8/21), 5 (15/21), 6 (1), 7 (20/21),
//     8 (13/21), 9 (6/21); stop at 10, which no walk reaches.
// Lower, samples 0.5 0.25 -0.5:
//   C0 = min(1, R(0, 1/2)) = 1; C1 = min(2/3 + 1/2, R(0, 1/4)) = 1
//   C2 = min(1/3 + 1/2, 17/21 + 1/4, R(0, -1/2)) = 1/2 (the visit at 0)
//   C3 = min(1/2, 10/21 + 1/4, 20/21 - 1/2) = 19/42
//   C4 = min(1/2, 3/21 + 1/4, 13/21 - 1/2) = 5/42
//   C5 = min(1/3 + 1/2, 1/4, 6/21 - 1/2) = -3/14
//   C6 = min(2/3 + 1/2, 4/21 + 1/4, -1/2) = -1/2
//   C7 = min(11/21 + 1/4, 1/21 - 1/2) = -19/42; C8 = min(18/21 + 1/4, 8/21 - 1/2) = -5/42
//   C9 = 15/21 - 1/2 = 3/14; C10 = 1 (R(0, -1/2) = 1/2 if the walk from 2
//   went one too far)
//   filter: 0: max(T(1/3, 1), T(2/3, 1/2), T(1, 19/42), T(1, 5/42), ...) = 19/42;
//   1 and 2: every term 0.
// Upper, samples 1 - those = 0.5 0.75 1.5: every T(d, 1 - f) is 1 - R(d, f),
// so U = 1 - C and the filter is 1 - the lower one.
//
// A picture of 2 rows (y: h = 1, w = 1, functions 0 .. 2) and 2 columns
// (x: h = 1, w = 2, m = 2, functions 0 .. 4, K is 1 on [K - 2, K - 1],
// slopes 2 wide). Runs: x = 0: 0 (1/2), 1 (1), 2 (1), 3 (1/2); x = 1: 0 (0),
// 1 (1/2), 2 (1), 3 (1), 4 (1/2); y = 0: 0 (1), 1 (1); y = 1: 0 (0), 1 (1),
// 2 (1). Sample s_xy reaches (i, j) with max(0, a_i + b_j - 1): with
// b_j = 1 that is a_i; at y = 1, j = 0 (b = 0) every degree is 0, and the
// sum a_i + 0 - 1 is -1/2 for (0, 0), (3, 0) from s01 and (1, 0), (4, 0)
// from s11, -1 for (0, 0) from s11.
// Lower, s00 0.5, s01 -0.25, s10 0.25, s11 -0.75:
//   (0, 0): R(1/2, 0.5) = 1, R(0, -0.25) = 0.75, R(0, 0.25) = 1,
//     R(0, -0.75) = 0.25 -> 0.25 (without the clamp R(-1, -0.75) = 1, and 1)
//   (1, 0): min(0.5, 0.75, R(1/2, 0.25) = 0.75, R(0, -0.75) = 0.25) = 0.25
//     (without the clamp R(-1/2, -0.75) = 0.75, and 0.5)
//   (2, 0): min(0.5, 0.75, 0.25, 0.25) = 0.25; (3, 0): min(1, 0.75, 0.25, 0.25) = 0.25
//   (4, 0): min(R(1/2, 0.25) = 0.75, R(0, -0.75) = 0.25) = 0.25 (without: 0.75)
//   j = 1 and j = 2 alike (every b = 1, s00 and s10 only at j = 1):
//   (0, j): min(R(1/2, -0.25) = 0.25, R(0, -0.75) = 0.25, ...) = 0.25
//   (1, j): min(R(1, -0.25), R(1/2, -0.75)) = -0.25; (2, j): -0.75
//   (3, j): min(R(1/2, -0.25), R(1, -0.75)) = -0.75; (4, j): R(1/2, -0.75) = -0.25
//   filter: s00: T(1, 0.25) = 0.25; s01: every term 0 (components <= 0.25,
//   degrees 1/2 only on 0.25); s10: T(1, 0.25) = 0.25; s11: 0.
// Upper, s00 0.25, s01 1.75, s10 0.5, s11 1.5:
//   (0, 0): max(T(1/2, 0.25) = 0, T(0, 1.75) = 0.75, 0, T(0, 1.5) = 0.5) = 0.75
//     (without the clamp T(-1/2, 1.75) = 0.25, and 0.25)
//   (1, 0): max(0.25, 0.75, 0, 0.5) = 0.75; (2, 0): max(0.25, 0.75, 0.5, 0.5) = 0.75
//   (3, 0): max(0, 0.75, 0.5, 0.5) = 0.75 (without: T(-1/2, 1.75) = 0.25, and 0.5)
//   (4, 0): max(T(1/2, 0.5) = 0, T(0, 1.5) = 0.5) = 0.5 (without: 0)
//   (0, j): max(T(1/2, 1.75) = 1.25, T(0, 1.5) = 0.5) = 1.25; (1, j): 1.75
//   (2, j): 1.75; (3, j): max(T(1/2, 1.75), T(1, 1.5)) = 1.5; (4, j): T(1/2, 1.5) = 1
//   filter: s00: R(1, 0.75) = 0.75; s01: every term 1; s10: R(1, 0.75) = 0.75;
//   s11: 1.
inline const std::vector<HandCase>& handCases() {
  static const std::vector<HandCase> cases = {
      {"VectorH1W1Lower", 1, 1, 4, {1, 1}, {1, 1}, 1,
       {0.5, -0.75, 0.5, 0.75},
       {0.25, -0.75, -0.75, 0.5, 0.75},
       {0.25, 0, 0.5, 0.75}, true},
      {"VectorH1W1Upper", 2, 1, 4, {1, 1}, {1, 1}, 1,
       {0.5, 1.75, 0.25, 0.5},
       {0.75, 1.75, 1.75, 0.5, 0.5},
       {0.75, 1, 0.5, 0.5}, true},
      {"VectorH2W1Lower", 1, 1, 4, {2, 2}, {1, 1}, 1,
       {0.75, -0.5, 0.25, -0.25},
       {0.5, -0.5, -0.25, 1},
       {0.5, 0, 0, 0}, true},
      {"VectorH2W1Upper", 2, 1, 4, {2, 2}, {1, 1}, 1,
       {0.25, 1.5, 0.5, 1.75},
       {0.5, 1.5, 1.75, 0},
       {0.5, 1, 1, 1}, true},
      {"VectorH0_7W0_7Lower", 1, 1, 8, {0.7, 0.7}, {0.7, 0.7}, 1,
       {0.5, -0.25, 0.75, 0.25, 1.5, 0.75, 0.75, -0.5},
       {0.5, 5.0 / 28, -0.25, 9.0 / 28, 15.0 / 28, 0.25, 27.0 / 28, 25.0 / 28, 0.75, 0.5, -0.5,
        -0.5},
       {0.5, 0, 11.0 / 28, 0.25, 27.0 / 28, 0.75, 0.5, 0}, false},
      {"VectorH0_7W0_7Upper", 2, 1, 8, {0.7, 0.7}, {0.7, 0.7}, 1,
       {0.5, 1.25, 0.25, 0.75, 0.5, 0.25, 0.25, 1.5},
       {0.5, 23.0 / 28, 1.25, 19.0 / 28, 13.0 / 28, 0.75, 0.5, 3.0 / 14, 0.25, 0.5, 1.5, 1.5},
       {0.5, 1, 17.0 / 28, 0.75, 0.5, 0.25, 0.5, 1}, false},
      {"VectorH0_7W2_1Lower", 1, 1, 3, {0.7, 0.7}, {2.1, 2.1}, 1,
       {0.5, 0.25, -0.5},
       {1, 1, 0.5, 19.0 / 42, 5.0 / 42, -3.0 / 14, -0.5, -19.0 / 42, -5.0 / 42, 3.0 / 14, 1},
       {19.0 / 42, 0, 0}, false},
      {"VectorH0_7W2_1Upper", 2, 1, 3, {0.7, 0.7}, {2.1, 2.1}, 1,
       {0.5, 0.75, 1.5},
       {0, 0, 0.5, 23.0 / 42, 37.0 / 42, 17.0 / 14, 1.5, 61.0 / 42, 47.0 / 42, 11.0 / 14, 0},
       {23.0 / 42, 1, 1}, false},
      {"PictureLower", 1, 2, 2, {1, 1}, {2, 1}, 3,
       {0.5, -0.25, 0.25, -0.75},
       {0.25, 0.25, 0.25, 0.25, -0.25, -0.25, 0.25, -0.75, -0.75, 0.25, -0.75, -0.75, 0.25,
        -0.25, -0.25},
       {0.25, 0, 0.25, 0}, true},
      {"PictureUpper", 2, 2, 2, {1, 1}, {2, 1}, 3,
       {0.25, 1.75, 0.5, 1.5},
       {0.75, 1.25, 1.25, 0.75, 1.75, 1.75, 0.75, 1.75, 1.75, 0.75, 1.5, 1.5, 0.5, 1, 1},
       {0.75, 1, 0.75, 1}, true},
  };
  return cases;
}

// Bit for bit where the case is exact, else to 1e-12.
inline void expectValues(const std::vector<double>& got, const std::vector<double>& expected,
                         bool exact) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    if (exact)
      EXPECT_EQ(got[k], expected[k]) << "element " << k;
    else
      EXPECT_NEAR(got[k], expected[k], 1e-12) << "element " << k;
  }
}

}  // namespace outside_unit
