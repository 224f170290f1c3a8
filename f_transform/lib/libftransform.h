// The library's entry points on raw column-major arrays of doubles.
//
// Vectors: sample i lies at position i. Pictures: `rows` (M, the y extent)
// and `columns` (N, the x extent); the sample of column x and row y is at
// index x*rows + y; components of a picture are a Ky x Kx column-major
// matrix (component i along x, j along y at index i*Ky + j).
// Width pairs hold the x (column) value first, then the y (row) value.
// Type codes: 0 picture F-transform (vectors: as 3), 1 Lukasiewicz lower,
// 2 Lukasiewicz upper, 3 standard real algebra.
// Every entry point but the counts returns 0; failures are exceptions.
#pragma once

#include "counted_ptr.h"
// Complete here: a caller that releases the factory's result must see the
// destructor, or the delete of an incomplete type would be undefined.
#include "ftransform.h"

namespace tesmo {

// Number of components along one axis of `length` samples.
int countComponents(unsigned length, double elementWidth, double lateralWidth, int typeCode);

// A new transform of the algebra of `typeCode` (1, 2 or 3) over one covering
// (rows or columns equal to 1) or two coverings (x over the columns first).
refptr::CountedPtr<FTransform> makeFTransform(unsigned rows, unsigned columns,
                                              const double* elementWidths,
                                              const double* lateralWidths, int typeCode);

int directVector(const double* samples, unsigned length, double elementWidth,
                 double lateralWidth, int typeCode, double* output);
int filterVector(const double* samples, unsigned length, double elementWidth,
                 double lateralWidth, int typeCode, double* output);
int inverseVector(double* output, unsigned length, double elementWidth, double lateralWidth,
                  int typeCode, const double* componentValues);

int directPicture(const double* samples, unsigned rows, unsigned columns,
                  const double* elementWidths, const double* lateralWidths, int typeCode,
                  double* output);
int filterPicture(const double* samples, unsigned rows, unsigned columns,
                  const double* elementWidths, const double* lateralWidths, int typeCode,
                  double* output);
int inversePicture(double* output, unsigned rows, unsigned columns, const double* elementWidths,
                   const double* lateralWidths, int typeCode, const double* componentValues);

}  // namespace tesmo
