// The library's direct, filter and inverse entry points called on the data
// of a definition-oracle call as the plug-ins call them: a vector entry point
// for one row or one column, a picture entry point otherwise, lateral widths
// for type codes 1 and 2 only. Each writes into a guarded output, and a
// write outside it or an element left unwritten fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "definition_oracle.h"
#include "guarded_output.h"
#include "libftransform.h"

namespace librarycalls {

// The call of one type code on `rows` x `columns` data with the width pairs
// given, x (along the columns) first.
inline vbxoracle::Call callOf(int typeCode, unsigned rows, unsigned columns,
                              const double (&widths)[2], const double (&laterals)[2]) {
  vbxoracle::Call call;
  call.typeCode = typeCode;
  call.rows = rows;
  call.columns = columns;
  for (int a = 0; a < 2; ++a) {
    call.widths[a] = widths[a];
    call.laterals[a] = laterals[a];
  }
  return call;
}

inline bool isVector(const vbxoracle::Call& c) { return c.rows == 1 || c.columns == 1; }

inline const double* picturePair(const vbxoracle::Call& c) {
  return c.typeCode == 1 || c.typeCode == 2 ? c.laterals : nullptr;
}

inline std::size_t componentCount(const vbxoracle::Call& c) {
  const vbxoracle::Extents e = vbxoracle::componentExtents(c);
  return static_cast<std::size_t>(e.x * e.y);
}

inline std::vector<double> direct(const vbxoracle::Call& c, const std::vector<double>& samples) {
  GuardedOutput out(componentCount(c));
  if (isVector(c))
    tesmo::directVector(samples.data(), c.rows * c.columns, c.widths[0], c.laterals[0],
                        c.typeCode, out.data());
  else
    tesmo::directPicture(samples.data(), c.rows, c.columns, c.widths, picturePair(c), c.typeCode,
                         out.data());
  EXPECT_EQ(out.damage(), "");
  return out.values();
}

inline std::vector<double> filter(const vbxoracle::Call& c, const std::vector<double>& samples) {
  GuardedOutput out(samples.size());
  if (isVector(c))
    tesmo::filterVector(samples.data(), c.rows * c.columns, c.widths[0], c.laterals[0],
                        c.typeCode, out.data());
  else
    tesmo::filterPicture(samples.data(), c.rows, c.columns, c.widths, picturePair(c), c.typeCode,
                         out.data());
  EXPECT_EQ(out.damage(), "");
  return out.values();
}

inline std::vector<double> inverse(const vbxoracle::Call& c,
                                   const std::vector<double>& components) {
  GuardedOutput out(std::size_t{c.rows} * c.columns);
  if (isVector(c))
    tesmo::inverseVector(out.data(), c.rows * c.columns, c.widths[0], c.laterals[0], c.typeCode,
                         components.data());
  else
    tesmo::inversePicture(out.data(), c.rows, c.columns, c.widths, picturePair(c), c.typeCode,
                          components.data());
  EXPECT_EQ(out.damage(), "");
  return out.values();
}

}  // namespace librarycalls
