// The engine's three algebras, each in one place: the Lukasiewicz t-norm and
// residuum (public operations of the library), and one rules struct per
// algebra with its starting values and its operations. The virtual operations
// (ftransform.cpp) and the direct walk (direct_walk.cpp) both take their
// arithmetic from these structs, so both give the same bits. Each transform
// class names its struct as its Rules (ftransform.h).
#pragma once

#include <cstdint>
#include <cstring>

#include "component_array.h"

namespace tesmo {

inline double lukasiewiczTNorm(double a, double b) {
  const double t = (b + a) - 1.0;
  return t > 0.0 ? t : 0.0;
}

inline double lukasiewiczResiduum(double a, double b) {
  const double t = (1.0 - a) + b;
  return t < 1.0 ? t : 1.0;
}

namespace detail {

// total + term, where both NaN give the term's NaN (its sign and payload).
// An addition of two NaNs may give either, and the compiler may swap its
// operands; fixing the choice makes the bits independent of the code the
// compiler makes, so the virtual and the direct walk agree. The term's NaN
// is the one the engine's plain sums gave before the choice was fixed, so
// no result changed with it. Kept out of line, so that the compiler does
// not test for it on every sum.
[[gnu::cold]] [[gnu::noinline]] [[gnu::const]] inline double nanSum(double total, double term) {
  return (total != total && term != term) ? term : total + term;
}

inline double addTerm(double total, double term) {
  const double sum = total + term;
  if (sum != sum) return nanSum(total, term);  // two NaNs never give a number
  return sum;
}

// lukasiewiczTNorm(a, b), bit for bit, with the clamp at 0 made through a
// mask: for a sample value or a component the branch would be a guess. The
// clamp gives t when t > 0, else 0.0 (NaN included).
inline double tNormOfData(double a, double b) {
  const double t = (b + a) - 1.0;
  std::uint64_t bits;
  std::memcpy(&bits, &t, sizeof bits);
  bits &= -static_cast<std::uint64_t>(t > 0.0);
  double r;
  std::memcpy(&r, &bits, sizeof r);
  return r;
}

// One struct per algebra:
// - kAccumulatorStart, kWeightSumStart: what the reset gives every cell;
// - combine: the fold step of the degree of a multi-index, axis 0 first from
//   1.0;
// - accumulate: how a sample of value f with that degree adds to a cell;
// - compute: the component of a cell from what it accumulated;
// - kInverseStart, inverseStep: where the inverse at a point starts and how
//   it takes the term of a component a with degree m.

// The standard real algebra: weighted means, the inverse a weighted sum.
struct StandardRules {
  static constexpr double kAccumulatorStart = 0.0;
  static constexpr double kWeightSumStart = 0.0;
  static double combine(double axisDegree, double r) { return axisDegree * r; }
  static void accumulate(ComponentCell& cell, double f, double degree) {
    cell.accumulator = addTerm(cell.accumulator, f * degree);
    cell.weightSum = addTerm(cell.weightSum, degree);
  }
  // A cell without weight keeps its value and stays not computed (a NaN
  // weight sum counts as weight).
  static void compute(ComponentCell& cell) {
    if (cell.weightSum != 0.0) {
      cell.value = cell.accumulator / cell.weightSum;
      cell.computed = true;
    }
  }
  static constexpr double kInverseStart = 0.0;
  static double inverseStep(double s, double m, double a) { return addTerm(s, m * a); }
};

// What the two Lukasiewicz algebras share: the degree is the t-norm of the
// axis degrees, and every cell becomes computed, also one that no point
// reached, which keeps the accumulator's starting value.
struct LukasiewiczRules {
  static double combine(double axisDegree, double r) { return lukasiewiczTNorm(axisDegree, r); }
  static void compute(ComponentCell& cell) {
    cell.value = cell.accumulator;
    cell.computed = true;
  }
};

// Lower: a component is the least residuum of degree into value, from 1; the
// inverse the greatest t-norm of degree and component, from 0.
struct LowerRules : LukasiewiczRules {
  static constexpr double kAccumulatorStart = 1.0;
  static constexpr double kWeightSumStart = 1.0;  // never read; the reset sets it
  // Selects rather than branches (the samples make the branch random); an
  // equal or NaN t keeps the accumulator, as "only a smaller t replaces it".
  static void accumulate(ComponentCell& cell, double f, double degree) {
    const double t = lukasiewiczResiduum(degree, f);
    cell.accumulator = t < cell.accumulator ? t : cell.accumulator;
  }
  static constexpr double kInverseStart = 0.0;
  static double inverseStep(double s, double m, double a) {
    const double t = tNormOfData(m, a);
    return t > s ? t : s;
  }
};

// Upper: a component is the greatest t-norm of degree and value, from 0; the
// inverse the least residuum of degree into component, from 1.
struct UpperRules : LukasiewiczRules {
  static constexpr double kAccumulatorStart = 0.0;
  static constexpr double kWeightSumStart = 0.0;  // never read; the reset sets it
  static void accumulate(ComponentCell& cell, double f, double degree) {
    const double t = tNormOfData(degree, f);
    cell.accumulator = t > cell.accumulator ? t : cell.accumulator;
  }
  static constexpr double kInverseStart = 1.0;
  static double inverseStep(double s, double m, double a) {
    const double t = lukasiewiczResiduum(m, a);
    return t < s ? t : s;
  }
};

}  // namespace detail
}  // namespace tesmo
