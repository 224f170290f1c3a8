#include "definition_oracle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

namespace vbxoracle {

namespace {

using Real = long double;

// The library rounds in double.
constexpr Real kEps = std::numeric_limits<double>::epsilon();
constexpr Real kMeanTolerance = 1e-9L;
constexpr Real kLukasiewiczTolerance = 1e-10L;
constexpr Real kConstantTolerance = 1e-12L;
// Sums of |terms| beyond this may overflow a double on the library's way.
constexpr Real kLargestSum = 1e300L;
constexpr Real kTiny = 1e-300L;
// What a product or sum below the normal range may lose in double: half
// the smallest subnormal.
constexpr Real kUnderflow = 0x1p-1075L;
// A call whose positions x functions (multiplied over the axes) are at most
// this many is looked at in full: every function at every position, with no
// support worked out.
constexpr long long kExhaustiveWork = 1 << 12;

const Real kInfinity = std::numeric_limits<Real>::infinity();

bool usesTrapezoids(int typeCode) { return typeCode == 1 || typeCode == 2; }
bool isVector(const Call& call) { return call.rows == 1 || call.columns == 1; }

// One axis: positions 0 .. n - 1 and its basic functions.
struct Axis {
  long long n = 1;
  Real h = 1;               // node distance
  Real w = 0;               // slope width of the trapezoids
  long long elements = 0;   // ceil((n - 1) / h)
  long long m = 0;          // lateral steps, ceil(w / h)
  long long count = 1;      // basic functions
  bool trapezoid = false;
  bool unit = false;        // a vector's y: one function, degree 1 at its one position
  bool exhaustive = false;
  // The library's nodes, slope ends and their distances to the positions
  // are exact (see exactArithmetic).
  bool exact = false;
};

// The exponent e for which v 2^e is a whole number, or -1 past 40.
int binaryPlaces(double v) {
  for (int e = 0; e <= 40; ++e) {
    const double scaled = std::ldexp(v, e);
    if (!std::isfinite(scaled)) return -1;
    if (scaled == std::trunc(scaled)) return e;
  }
  return -1;
}

// Binary fractions as widths, coarse enough that every node, slope end and
// distance to a position along the axis is a whole number of one unit below
// 2^52 units: then no sum or product of them rounds, and a position's
// element and a degree of exactly 0 are those of the formulas.
bool exactArithmetic(const Axis& a) {
  const int placesH = binaryPlaces(static_cast<double>(a.h));
  const int placesW = binaryPlaces(static_cast<double>(a.w));
  if (placesH < 0 || placesW < 0) return false;
  const Real unit = std::ldexp(1.0L, -std::max(placesH, placesW));
  const Real largest = (a.count + a.m + 2) * a.h + a.w + static_cast<Real>(a.n);
  return largest / unit < 0x1p52L;
}

Axis makeAxis(unsigned n, double width, double lateral, int typeCode, bool kernel) {
  Axis a;
  a.n = n;
  const double h = kernel ? std::trunc(width) : width;
  a.h = h;
  a.trapezoid = usesTrapezoids(typeCode);
  a.elements = static_cast<long long>(std::ceil(static_cast<double>(n - 1u) / h));
  if (a.trapezoid) {
    const double w = std::fabs(lateral);  // -0 is 0
    a.w = w;
    a.m = static_cast<long long>(std::ceil(w / h));
    a.count = a.elements + 2 * a.m;
    a.exact = exactArithmetic(a);
  } else {
    a.count = a.elements + 1;
  }
  return a;
}

Axis unitAxis() {
  Axis a;
  a.unit = true;
  a.exhaustive = true;
  return a;
}

struct Geometry {
  Axis x, y;
  long long sampleIndex(long long px, long long py) const { return px * y.n + py; }
  long long componentIndex(long long i, long long j) const { return i * y.count + j; }
};

Geometry axesOf(const Call& call) {
  const int t = call.typeCode;
  if (isVector(call))
    return {makeAxis(call.rows * call.columns, call.widths[0], call.laterals[0], t, false),
            unitAxis()};
  const bool kernel = t == 0;
  return {makeAxis(call.columns, call.widths[0], call.laterals[0], t, kernel),
          makeAxis(call.rows, call.widths[1], call.laterals[1], t, kernel)};
}

Geometry geometryOf(const Call& call) {
  Geometry g = axesOf(call);
  const double work = static_cast<double>(g.x.n) * static_cast<double>(g.x.count) *
                      static_cast<double>(g.y.n) * static_cast<double>(g.y.count);
  if (work <= kExhaustiveWork) g.x.exhaustive = g.y.exhaustive = true;
  return g;
}

// --- Degrees -----------------------------------------------------------------

// How far the library's rounding may move a position against the nodes.
Real positionSlack(const Axis& a, Real x) { return 8 * kEps * (x + a.h + a.w); }

struct Degree {
  Real value = 0;  // the exact degree
  Real slack = 0;  // triangles: how far the library's degree may lie from it
  Real low = 0;    // trapezoids: the least and the greatest degree over the
  Real high = 0;   //   position give or take its rounding
};

// h - |x - k h| measured from the nearer foot of the triangle, so that a
// degree far below 1 (a huge width) keeps its digits.
Real triangle(const Axis& a, long long k, Real x) {
  const Real foot = std::min(x - (k - 1) * a.h, (k + 1) * a.h - x);
  return foot > 0 ? foot / a.h : 0;
}

Degree triangleDegree(const Axis& a, long long k, long long position) {
  const Real x = position, s = positionSlack(a, x);
  Degree d;
  d.value = d.low = d.high = triangle(a, k, x);
  if (std::fabs(x - k * a.h) < a.h + s) d.slack = s / a.h + 4 * kEps;
  return d;
}

struct Plateau {
  Real lo, hi;
};

Plateau plateauOf(const Axis& a, long long K) {
  const long long e = K - a.m;
  Plateau p{e * a.h, (e + 1) * a.h};
  // The end of the domain belongs to the last element, also where the
  // element's end lies a rounding short of it (give or take that rounding).
  if (e == a.elements - 1) {
    const Real end = static_cast<Real>(a.n - 1);
    p.hi = std::max(p.hi, end + positionSlack(a, end));
  }
  return p;
}

Real trapezoid(const Axis& a, const Plateau& p, Real x) {
  if (x >= p.lo && x <= p.hi) return 1;
  if (a.w == 0) return 0;
  const Real d = x < p.lo ? p.lo - x : x - p.hi;
  return d < a.w ? 1 - d / a.w : 0;
}

// A trapezoid is unimodal: its least value over an interval is at an end,
// its greatest is 1 where the interval meets the plateau. The interval is
// the position give or take the rounding of the nodes against it, also at
// position 0: a plateau far from it starts on a rounded node (28 * 0.6 is
// 16.8 in double, a little above the product), and a slope that ends
// within that rounding of 0 may give 0 there or not.
Degree trapezoidDegree(const Axis& a, long long K, long long position) {
  const Plateau p = plateauOf(a, K);
  const Real x = position, s = positionSlack(a, x);
  const Real left = x - s, right = x + s;
  const Real atLeft = trapezoid(a, p, left), atRight = trapezoid(a, p, right);
  Degree d;
  d.value = trapezoid(a, p, x);
  d.low = std::min(atLeft, atRight);
  d.high = right >= p.lo && left <= p.hi ? 1 : std::max(atLeft, atRight);
  return d;
}

Degree degreeOf(const Axis& a, long long k, long long position) {
  if (a.unit) {
    Degree one;
    one.value = one.low = one.high = 1;
    return one;
  }
  return a.trapezoid ? trapezoidDegree(a, k, position) : triangleDegree(a, k, position);
}

Real tNorm(Real a, Real b) { return std::max<Real>(0, a + b - 1); }
Real residuum(Real a, Real b) { return std::min<Real>(1, 1 - a + b); }

// --- Which positions and functions to look at -----------------------------------

struct Span {
  long long first, last;  // empty when first > last
};

Span clipped(Real first, Real last, long long n) {
  first = std::max<Real>(first, 0);
  last = std::min<Real>(last, static_cast<Real>(n - 1));
  if (first > last) return {0, -1};
  return {static_cast<long long>(first), static_cast<long long>(last)};
}

// The positions where basic function k may not be 0: its support widened by
// a position each way.
Span positionsOf(const Axis& a, long long k) {
  if (a.exhaustive) return {0, a.n - 1};
  Real lo, hi;
  if (a.trapezoid) {
    const Plateau p = plateauOf(a, k);
    lo = p.lo - a.w;
    hi = p.hi + a.w;
  } else {
    lo = (k - 1) * a.h;
    hi = (k + 1) * a.h;
  }
  return clipped(std::floor(lo) - 1, std::ceil(hi) + 1, a.n);
}

// The basic functions that may not be 0 at a position, with a margin.
Span functionsAt(const Axis& a, long long position) {
  if (a.exhaustive) return {0, a.count - 1};
  const Real x = position;
  if (a.trapezoid)
    return clipped(std::floor((x - a.w) / a.h) - 2 + a.m, std::floor((x + a.w) / a.h) + 2 + a.m,
                   a.count);
  return clipped(std::floor(x / a.h) - 2, std::floor(x / a.h) + 2, a.count);
}

struct AxisTerm {
  long long position;  // or the function, for the terms of a position
  Degree degree;
};

void termsOfFunction(const Axis& a, long long k, std::vector<AxisTerm>& terms) {
  terms.clear();
  const Span span = positionsOf(a, k);
  for (long long p = span.first; p <= span.last; ++p) terms.push_back({p, degreeOf(a, k, p)});
}

void termsOfPosition(const Axis& a, long long position, std::vector<AxisTerm>& terms) {
  terms.clear();
  const Span span = functionsAt(a, position);
  for (long long k = span.first; k <= span.last; ++k)
    terms.push_back({k, degreeOf(a, k, position)});
}

// The terms of one axis for every function, or for every position, worked
// out once: the inner axis of a picture's loops.
class TermTable {
 public:
  template <class Fill>
  TermTable(long long rows, Fill fill) : starts(1, 0) {
    std::vector<AxisTerm> row;
    for (long long r = 0; r < rows; ++r) {
      fill(r, row);
      terms.insert(terms.end(), row.begin(), row.end());
      starts.push_back(terms.size());
    }
  }
  const AxisTerm* begin(long long r) const { return terms.data() + starts[r]; }
  const AxisTerm* end(long long r) const { return terms.data() + starts[r + 1]; }

 private:
  std::vector<AxisTerm> terms;
  std::vector<std::size_t> starts;
};

TermTable functionTable(const Axis& a) {
  return TermTable(a.count, [&](long long k, std::vector<AxisTerm>& row) {
    termsOfFunction(a, k, row);
  });
}

TermTable positionTable(const Axis& a) {
  return TermTable(a.n, [&](long long p, std::vector<AxisTerm>& row) {
    termsOfPosition(a, p, row);
  });
}

// The degree of a picture's basic function at a sample, from its axes':
// standard algebra the product, Lukasiewicz the t-norm.
Degree product(const Degree& dx, const Degree& dy) {
  Degree d;
  d.value = dx.value * dy.value;
  d.slack = dx.slack + dy.slack;
  return d;
}

Degree tNormOf(const Degree& dx, const Degree& dy) {
  Degree d;
  d.low = tNorm(dx.low, dy.low);
  d.high = tNorm(dx.high, dy.high);
  return d;
}

bool maybeNonZero(const Degree& d) { return d.value != 0 || d.slack != 0; }

// --- The functions that a sample's walk reaches (Lukasiewicz) -------------------------

// On each axis a position reaches the functions from c, the one of the
// element that holds it, up to c + m, whose plateau that element is, whatever
// their degrees; after c + m every next one while its degree is not 0, up to
// the last function. A degree of 0 is no term of the definitions but it is
// one of the walk's, and it moves a component whose value lies outside
// [0, 1]: R(0, f) = 1 + f < 1 for f < 0, T(0, f) = f - 1 > 0 for f > 1.
//
// Where the position lies within the rounding of a node, both elements
// count; a function that the walk from one of them reaches and that from the
// other does not, or that comes after a degree that may round to 0 or not,
// is reached perhaps.

// The elements that may hold a position: (k h, (k + 1) h] holds k (an
// interior node belongs to the element on its left), 0 belongs to element 0
// and the end of the domain to the last element. A position on a node or
// left of it lies in the element left of it whatever the rounding; one just
// right of a node, within the rounding of it, may be taken as on it.
Span elementsHolding(const Axis& a, long long position) {
  if (a.elements == 0 || position == 0) return {0, 0};
  const Real x = static_cast<Real>(position);
  const long long k = std::llround(x / a.h);  // the nearest node
  // The sign of k h - x, exactly.
  const double side = std::fma(static_cast<double>(k), static_cast<double>(a.h),
                               -static_cast<double>(position));
  long long first = side >= 0 ? k - 1 : k, last = first;
  if (side < 0 && !a.exact && x - k * a.h <= positionSlack(a, x)) first = k - 1;
  auto clamp = [&](long long c) { return std::min(std::max<long long>(c, 0), a.elements - 1); };
  return {clamp(first), clamp(last)};
}

enum class ZeroDegree { Never, Perhaps, Surely };

// Whether the library's degree of a function past the plateau's is exactly
// 0: that of the formulas where its arithmetic is exact, else open where the
// degree's range over the position's rounding meets 0. With w = 0 the
// function's own element is (lo, hi]: on lo, the node that it shares with
// the element before, its degree is 0 (the slope's quotient 0 / 0 is
// undefined and clamps to 0).
ZeroDegree zeroDegree(const Axis& a, const Degree& d) {
  if (a.exact) return d.value > 0 && a.w > 0 ? ZeroDegree::Never : ZeroDegree::Surely;
  if (d.low > 0) return ZeroDegree::Never;
  if (d.high == 0) return ZeroDegree::Surely;
  return ZeroDegree::Perhaps;
}

struct Reach {
  long long index;  // the function (in the table by position) or the position
  Degree degree;
  bool sure;        // false: perhaps reached
};

void reachAt(const Axis& a, long long position, std::vector<Reach>& out) {
  if (a.unit) {
    out.push_back({0, degreeOf(a, 0, position), true});
    return;
  }
  const Span elements = elementsHolding(a, position);
  const long long cLo = elements.first, cHi = elements.last;
  bool everyWalkGoesOn = true;  // past cLo + m no degree was perhaps 0
  bool someWalkGoesOn = true;   // past cHi + m no degree was surely 0
  for (long long k = cLo; k < a.count; ++k) {
    const Degree d = degreeOf(a, k, position);
    const ZeroDegree zero = zeroDegree(a, d);
    if (k > cLo + a.m) everyWalkGoesOn = everyWalkGoesOn && zero == ZeroDegree::Never;
    if (k > cHi + a.m) someWalkGoesOn = someWalkGoesOn && zero != ZeroDegree::Surely;
    if (!someWalkGoesOn) break;
    out.push_back({k, d, k >= cHi && everyWalkGoesOn});
  }
}

// The reach of every position of an axis, and the same turned around: for
// every function the positions that reach it.
class ReachTable {
 public:
  explicit ReachTable(const Axis& a) {
    std::vector<Reach> all;
    std::vector<std::size_t> starts(1, 0);
    for (long long p = 0; p < a.n; ++p) {
      reachAt(a, p, all);
      starts.push_back(all.size());
    }
    byPosition = Rows(std::move(all), std::move(starts));
    byFunction = turnedAround(a);
  }
  const Reach* positionBegin(long long p) const { return byPosition.begin(p); }
  const Reach* positionEnd(long long p) const { return byPosition.end(p); }
  const Reach* functionBegin(long long k) const { return byFunction.begin(k); }
  const Reach* functionEnd(long long k) const { return byFunction.end(k); }

 private:
  struct Rows {
    Rows() = default;
    Rows(std::vector<Reach> items, std::vector<std::size_t> starts)
        : items(std::move(items)), starts(std::move(starts)) {}
    const Reach* begin(long long r) const { return items.data() + starts[r]; }
    const Reach* end(long long r) const { return items.data() + starts[r + 1]; }
    std::vector<Reach> items;
    std::vector<std::size_t> starts;
  };

  Rows turnedAround(const Axis& a) const {
    std::vector<std::size_t> starts(a.count + 1, 0);
    for (const Reach& r : byPosition.items) ++starts[r.index + 1];
    for (long long k = 0; k < a.count; ++k) starts[k + 1] += starts[k];
    std::vector<Reach> items(byPosition.items.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (long long p = 0; p < a.n; ++p)
      for (const Reach* r = byPosition.begin(p); r != byPosition.end(p); ++r)
        items[next[r->index]++] = Reach{p, r->degree, r->sure};
    return Rows(std::move(items), std::move(starts));
  }

  Rows byPosition;
  Rows byFunction;
};

// An extreme of terms: a minimum or a maximum from a start. A term is known
// as its least and greatest value over its degree's range; one that is
// perhaps reached may count or not.
class Extreme {
 public:
  Extreme(bool minimum, Real start) : minimum(minimum), low(start), high(start) {}
  void take(Real least, Real greatest, bool sure) {
    if (minimum) {
      low = std::min(low, least);
      if (sure) high = std::min(high, greatest);
    } else {
      high = std::max(high, greatest);
      if (sure) low = std::max(low, least);
    }
  }
  // The bounds, widened by the library's rounding: 1e-10, and a few units
  // in the last place of a value far from 1.
  Real least() const { return low - rounding(low); }
  Real greatest() const { return high + rounding(high); }

 private:
  static Real rounding(Real v) {
    return std::isfinite(v) ? kLukasiewiczTolerance + 8 * kEps * std::fabs(v) : 0;
  }
  bool minimum;
  Real low, high;
};

// --- Reports -------------------------------------------------------------------------

std::string where(const char* what, long long a, long long b, bool vector) {
  std::ostringstream text;
  text << what << ' ' << a;
  if (!vector) text << ", " << b;
  return text.str();
}

std::string outside(const std::string& place, double got, Real low, Real high) {
  std::ostringstream text;
  text.precision(17);
  text << place << " is " << got << ", the definitions allow " << static_cast<double>(low)
       << " .. " << static_cast<double>(high);
  return text.str();
}

bool within(double got, Real low, Real high) { return got >= low && got <= high; }

// --- Direct transform ------------------------------------------------------------------

// The weighted mean of one component: its terms, then what it may read.
struct Mean {
  Real sum = 0, weight = 0, magnitude = 0, slack = 0;
  Real terms = 0;
  Real least = kInfinity, most = -kInfinity;
  bool reached = false;
  bool finite = true;
};

struct Allowed {
  bool checked = true;
  bool zeroToo = false;  // 0 is allowed besides [low, high]
  Real low = 0, high = 0;
};

Allowed allowedMean(const Mean& mean, Real deviation) {
  Allowed a;
  if (!mean.finite || mean.magnitude > kLargestSum ||
      std::max(std::fabs(mean.least), std::fabs(mean.most)) > kLargestSum) {
    a.checked = false;
    return a;
  }
  if (!mean.reached) return a;  // no weight: reads 0
  // Terms f A that fall below the normal range (a tiny sample on a tiny
  // degree) each lose up to kUnderflow, twice: as a product and in the sum.
  const Real underflow = mean.weight > 0 ? 2 * mean.terms * kUnderflow / mean.weight : 0;
  if (mean.weight <= 4 * mean.slack) {
    // Within the degree errors of no weight at all.
    const Real margin =
        kMeanTolerance * std::max(std::fabs(mean.least), std::fabs(mean.most)) + underflow;
    a.zeroToo = true;
    a.low = mean.least - margin - kTiny;
    a.high = mean.most + margin + kTiny;
    return a;
  }
  const Real r = mean.sum / mean.weight;
  const Real tolerance = kMeanTolerance * mean.magnitude / mean.weight +
                         1.5L * deviation / mean.weight + underflow + kTiny;
  a.low = r - tolerance;
  a.high = r + tolerance;
  return a;
}

class DirectCheck {
 public:
  DirectCheck(const Call& call, const double* samples)
      : call(call), g(geometryOf(call)), samples(samples), yTable(functionTable(g.y)) {}

  std::string run(const double* components) {
    if (usesTrapezoids(call.typeCode)) {
      // Outside [0, 1] only the walk's terms hold; inside, the definitions'
      // too, which also see a function that the walk would miss.
      const bool definitions = samplesInUnitInterval();
      const std::string broken = reachedTerms(components, !definitions);
      if (!broken.empty() || !definitions) return broken;
    }
    for (long long i = 0; i < g.x.count; ++i) {
      termsOfFunction(g.x, i, xTerms);
      for (long long j = 0; j < g.y.count; ++j) {
        const std::string broken = component(i, j, components[g.componentIndex(i, j)]);
        if (!broken.empty()) return broken;
      }
    }
    return "";
  }

 private:
  bool samplesInUnitInterval() const {
    for (long long k = 0; k < g.x.n * g.y.n; ++k)
      if (!(samples[k] >= 0.0 && samples[k] <= 1.0)) return false;
    return true;
  }

  // Lower: the minimum from 1 of the residua, upper: the maximum from 0 of
  // the t-norms, of the samples whose walk reaches the component.
  std::string reachedTerms(const double* components, bool onlyCheck) const {
    const ReachTable xs(g.x), ys(g.y);
    const bool lower = call.typeCode == 1;
    for (long long i = 0; i < g.x.count; ++i) {
      for (long long j = 0; j < g.y.count; ++j) {
        Extreme e(lower, lower ? 1 : 0);
        for (const Reach* rx = xs.functionBegin(i); rx != xs.functionEnd(i); ++rx)
          for (const Reach* ry = ys.functionBegin(j); ry != ys.functionEnd(j); ++ry) {
            const double f = samples[g.sampleIndex(rx->index, ry->index)];
            if (f != f) continue;  // NaN: a residuum of 1, a t-norm of 0
            const Degree d = tNormOf(rx->degree, ry->degree);
            const bool sure = rx->sure && ry->sure;
            if (lower) e.take(residuum(d.high, f), residuum(d.low, f), sure);
            else e.take(tNorm(d.low, f), tNorm(d.high, f), sure);
          }
        ++tally().reachCompared;
        if (onlyCheck) ++tally().compared;
        const double got = components[g.componentIndex(i, j)];
        if (!within(got, e.least(), e.greatest()))
          return outside(where("component", i, j, g.y.unit), got, e.least(), e.greatest()) +
                 " (the terms of the samples that reach it)";
      }
    }
    return "";
  }

  // Visits the samples that component (i, j) may reach with their degrees,
  // `combine` making a sample's degree of its axes' degrees.
  template <class Combine, class Visit>
  void forEachTerm(long long j, Combine combine, Visit visit) const {
    for (const AxisTerm& tx : xTerms)
      for (const AxisTerm* ty = yTable.begin(j); ty != yTable.end(j); ++ty)
        visit(samples[g.sampleIndex(tx.position, ty->position)], combine(tx.degree, ty->degree));
  }

  Allowed standard(long long j) const {
    Mean mean;
    forEachTerm(j, product, [&](double f, const Degree& d) {
      if (!maybeNonZero(d)) return;
      mean.reached = true;
      if (!std::isfinite(f)) {
        mean.finite = false;
        return;
      }
      mean.sum += f * d.value;
      mean.terms += 1;
      mean.weight += d.value;
      mean.magnitude += std::fabs(f) * d.value;
      mean.slack += d.slack;
      mean.least = std::min<Real>(mean.least, f);
      mean.most = std::max<Real>(mean.most, f);
    });
    Real deviation = 0;
    if (mean.finite && mean.weight > 0) {
      const Real r = mean.sum / mean.weight;
      forEachTerm(j, product, [&](double f, const Degree& d) {
        if (d.slack != 0) deviation += d.slack * std::fabs(f - r);
      });
    }
    return allowedMean(mean, deviation);
  }

  // Lower: the minimum of residua; upper: the maximum of t-norms, each
  // between its value with the degrees' least and greatest ends.
  Allowed lukasiewicz(long long j) const {
    const bool lower = call.typeCode == 1;
    Allowed a;
    a.low = a.high = lower ? 1 : 0;
    forEachTerm(j, tNormOf, [&](double f, const Degree& d) {
      if (d.high == 0) return;  // a degree of 0 leaves both unchanged
      if (lower) {
        a.low = std::min(a.low, residuum(d.high, f));
        a.high = std::min(a.high, residuum(d.low, f));
      } else {
        a.low = std::max(a.low, tNorm(d.low, f));
        a.high = std::max(a.high, tNorm(d.high, f));
      }
    });
    a.low -= kLukasiewiczTolerance;
    a.high += kLukasiewiczTolerance;
    return a;
  }

  std::string component(long long i, long long j, double got) {
    const Allowed a = usesTrapezoids(call.typeCode) ? lukasiewicz(j) : standard(j);
    if (!a.checked) {
      ++tally().skipped;
      return "";
    }
    ++tally().compared;
    if (within(got, a.low, a.high) || (a.zeroToo && got == 0.0)) return "";
    return outside(where("component", i, j, g.y.unit), got, a.low, a.high) +
           (a.zeroToo ? " or 0" : "");
  }

  const Call& call;
  const Geometry g;
  const double* samples;
  const TermTable yTable;
  std::vector<AxisTerm> xTerms;
};

// --- Inverse transform -------------------------------------------------------------------

class InverseCheck {
 public:
  InverseCheck(const Call& call, const double* components)
      : call(call), g(geometryOf(call)), components(components), yTable(positionTable(g.y)) {}

  std::string run(const double* values) {
    if (usesTrapezoids(call.typeCode)) {
      const bool definitions = componentsInUnitInterval();
      const std::string broken = reachedTerms(values, !definitions);
      if (!broken.empty() || !definitions) return broken;
    }
    for (long long px = 0; px < g.x.n; ++px) {
      termsOfPosition(g.x, px, xTerms);
      for (long long py = 0; py < g.y.n; ++py) {
        const std::string broken = value(px, py, values[g.sampleIndex(px, py)]);
        if (!broken.empty()) return broken;
      }
    }
    return "";
  }

 private:
  // Outside [0, 1] the definition's extremes over every function and the
  // library's over the functions that cover a position part ways.
  bool componentsInUnitInterval() const {
    for (long long k = 0; k < g.x.count * g.y.count; ++k)
      if (!(components[k] >= 0.0 && components[k] <= 1.0)) return false;
    return true;
  }

  // Lower: the maximum from 0 of the t-norms, upper: the minimum from 1 of
  // the residua, of the components that the position's walk reaches.
  std::string reachedTerms(const double* values, bool onlyCheck) const {
    const ReachTable xs(g.x), ys(g.y);
    const bool lower = call.typeCode == 1;
    for (long long px = 0; px < g.x.n; ++px) {
      for (long long py = 0; py < g.y.n; ++py) {
        Extreme e(!lower, lower ? 0 : 1);
        for (const Reach* rx = xs.positionBegin(px); rx != xs.positionEnd(px); ++rx)
          for (const Reach* ry = ys.positionBegin(py); ry != ys.positionEnd(py); ++ry) {
            const double c = components[g.componentIndex(rx->index, ry->index)];
            if (c != c) continue;  // NaN: a t-norm of 0, a residuum of 1
            const Degree d = tNormOf(rx->degree, ry->degree);
            const bool sure = rx->sure && ry->sure;
            if (lower) e.take(tNorm(d.low, c), tNorm(d.high, c), sure);
            else e.take(residuum(d.high, c), residuum(d.low, c), sure);
          }
        ++tally().reachCompared;
        if (onlyCheck) ++tally().compared;
        const double got = values[g.sampleIndex(px, py)];
        if (!within(got, e.least(), e.greatest()))
          return outside(where("value at", px, py, g.y.unit), got, e.least(), e.greatest()) +
                 " (the terms of the components that its walk reaches)";
      }
    }
    return "";
  }

  // Visits the components that may reach position (px, py) with their
  // degrees there (the terms' positions are the functions).
  template <class Combine, class Visit>
  void forEachTerm(long long py, Combine combine, Visit visit) const {
    for (const AxisTerm& tx : xTerms)
      for (const AxisTerm* ty = yTable.begin(py); ty != yTable.end(py); ++ty)
        visit(components[g.componentIndex(tx.position, ty->position)],
              combine(tx.degree, ty->degree));
  }

  Allowed standard(long long py) const {
    Real sum = 0, magnitude = 0, slack = 0, terms = 0;
    bool finite = true;
    forEachTerm(py, product, [&](double c, const Degree& d) {
      if (!maybeNonZero(d)) return;
      if (!std::isfinite(c)) finite = false;
      sum += c * d.value;
      terms += 1;
      magnitude += std::fabs(c) * d.value;
      slack += std::fabs(c) * d.slack;
    });
    Allowed a;
    if (!finite || magnitude > kLargestSum || slack > kLargestSum) {
      a.checked = false;
      return a;
    }
    const Real tolerance = kMeanTolerance * magnitude + slack + 2 * terms * kUnderflow + kTiny;
    a.low = sum - tolerance;
    a.high = sum + tolerance;
    return a;
  }

  // Lower: the maximum of t-norms; upper: the minimum of residua.
  Allowed lukasiewicz(long long py) const {
    const bool lower = call.typeCode == 1;
    Allowed a;
    a.low = a.high = lower ? 0 : 1;
    forEachTerm(py, tNormOf, [&](double c, const Degree& d) {
      if (lower) {
        a.low = std::max(a.low, tNorm(d.low, c));
        a.high = std::max(a.high, tNorm(d.high, c));
      } else {
        a.low = std::min(a.low, residuum(d.high, c));
        a.high = std::min(a.high, residuum(d.low, c));
      }
    });
    a.low -= kLukasiewiczTolerance;
    a.high += kLukasiewiczTolerance;
    return a;
  }

  std::string value(long long px, long long py, double got) {
    const Allowed a = usesTrapezoids(call.typeCode) ? lukasiewicz(py) : standard(py);
    if (!a.checked) {
      ++tally().skipped;
      return "";
    }
    ++tally().compared;
    if (within(got, a.low, a.high)) return "";
    return outside(where("value at", px, py, g.y.unit), got, a.low, a.high);
  }

  const Call& call;
  const Geometry g;
  const double* components;
  const TermTable yTable;
  std::vector<AxisTerm> xTerms;
};

}  // namespace

Extents componentExtents(const Call& call) {
  const Geometry g = geometryOf(call);
  return {g.x.count, g.y.count};
}

std::vector<ReachedFunction> reachedFunctions(const Call& call, unsigned axis,
                                              long long position) {
  const Geometry g = geometryOf(call);
  std::vector<Reach> reach;
  reachAt(axis == 0 ? g.x : g.y, position, reach);
  std::vector<ReachedFunction> functions;
  for (const Reach& r : reach) functions.push_back({r.index, r.sure});
  return functions;
}

std::string checkDirect(const Call& call, const double* samples, const double* components) {
  return DirectCheck(call, samples).run(components);
}

std::string checkInverse(const Call& call, const double* components, const double* values) {
  return InverseCheck(call, components).run(values);
}

std::string checkFilterOfConstant(const Call& call, const double* samples,
                                  const double* filtered) {
  const Geometry g = geometryOf(call);
  const long long n = g.x.n * g.y.n;
  const double c = samples[0];
  for (long long k = 1; k < n; ++k)
    if (!(samples[k] == c)) return "";
  const bool trapezoids = usesTrapezoids(call.typeCode);
  if (trapezoids ? !(c >= 0.0 && c <= 1.0) : !(std::fabs(c) <= 1e290)) return "";
  ++tally().constantCalls;
  // A mean of as many terms as reach one component, each rounded once.
  const Real terms = static_cast<Real>(std::min<Real>(g.x.n, 2 * g.x.h + 1)) *
                     static_cast<Real>(std::min<Real>(g.y.n, 2 * g.y.h + 1));
  const Real tolerance = trapezoids
                             ? kLukasiewiczTolerance
                             : std::fabs(c) * (kConstantTolerance + 2 * kEps * terms) + kTiny;
  for (long long k = 0; k < n; ++k) {
    if (within(filtered[k], c - tolerance, c + tolerance)) continue;
    const bool vector = g.y.unit;
    return "filter of the constant " + std::to_string(c) + ": " +
           outside(where("value at", k / g.y.n, k % g.y.n, vector), filtered[k], c - tolerance,
                   c + tolerance);
  }
  return "";
}

Tally& tally() {
  static Tally counts;
  return counts;
}

}  // namespace vbxoracle
