// The arithmetic of the engine's three algebras, written once. The virtual
// operations (ftransform.cpp) and the direct walk (direct_walk.cpp) both use
// these, so both give the same bits. Internal to the library.
#pragma once

#include <cstdint>
#include <cstring>

#include "component_array.h"
#include "ftransform.h"

namespace tesmo {

// total + term. Of two NaNs a sum may give either, and the compiler may swap
// the operands of an addition: the term's NaN is chosen here, as the engine
// has always given it, whatever code the compiler makes. Kept out of line,
// so that the compiler does not test for it on every sum.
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

// One struct per algebra: how the degrees of the axes combine, how a sample
// adds to a cell, and where the inverse starts and how it takes a term.
struct StandardRules {
  static double combine(double axisDegree, double r) { return axisDegree * r; }
  static void accumulate(ComponentCell& cell, double f, double degree) {
    cell.accumulator = addTerm(cell.accumulator, f * degree);
    cell.weightSum = addTerm(cell.weightSum, degree);
  }
  static constexpr double kInverseStart = 0.0;
  static double inverseStep(double s, double m, double a) { return addTerm(s, m * a); }
};

struct LowerRules {
  static double combine(double axisDegree, double r) { return lukasiewiczTNorm(axisDegree, r); }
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

struct UpperRules {
  static double combine(double axisDegree, double r) { return lukasiewiczTNorm(axisDegree, r); }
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

}  // namespace tesmo
