#include "direct_walk.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "algebra_rules.h"
#include "exact_type.h"
#include "fuzzy_covering.h"

namespace tesmo {

namespace {

using detail::isExactly;

constexpr unsigned kMaxRun = 64;

// The basic functions that one axis visits: first .. first + length - 1.
struct AxisRun {
  int first;
  unsigned length;
  double degrees[kMaxRun];
};

template <class Covering>
inline const Covering* knownCovering(const FuzzyCovering* covering) {
  const Covering* c = detail::exactly<Covering>(covering);
  return c != nullptr && c->knownParts() ? c : nullptr;
}

// The most functions that one axis of a walk can visit: a triangle of
// element c is not 0 only for the functions c and c + 1, a trapezoid only for
// c .. c + 2m. Runs are kept up to this many (a longer one, which these
// coverings never make, is left to the virtual walk); the loops over a run
// are unrolled to the compile-time bound.
template <class Covering>
constexpr unsigned kRunBound = kMaxRun;
template <>
constexpr unsigned kRunBound<ThreeNodeCovering> = 2;

inline unsigned runCapacity(const ThreeNodeCovering&) { return kRunBound<ThreeNodeCovering>; }
inline unsigned runCapacity(const TrapezoidCovering& c) {
  const std::int64_t spread = 2 * static_cast<std::int64_t>(c.lateralSteps) + 1;
  return static_cast<unsigned>(std::min<std::int64_t>(std::max<std::int64_t>(spread, 1), kMaxRun));
}

// The same steps as FTransform::advanceIndex: stepped as unsigned, ended by
// the count or by the first degree that is exactly 0. A first index outside
// the covering, or a covering that has changed its count since the
// components were sized, is left to the virtual walk.
template <class Covering>
inline bool axisRun(const Covering& covering, double x, unsigned extent, unsigned capacity,
                    AxisRun& run) {
  const typename Covering::Position at = covering.positionOf(x);
  const int first = at.elementIndex();
  const unsigned count = static_cast<unsigned>(covering.knownCount());
  if (count > extent || !(static_cast<unsigned>(first) < count)) return false;
  run.first = first;
  run.degrees[0] = at.membership(first);
  const std::int64_t through = at.visitedThrough();
  unsigned length = 1;
  for (unsigned k = static_cast<unsigned>(first) + 1u; k < count; ++k) {
    const double m = at.membership(static_cast<int>(k));
    if (m == 0.0 && k > through) break;
    if (length == capacity) return false;
    run.degrees[length++] = m;
  }
  run.length = length;
  return true;
}

// The runs of one axis at the coordinates begin .. end - 1, found together:
// their computations are independent of each other and overlap, and a grid
// uses each run for all of its lines.
class RunTable {
 public:
  // length 0: the run does not fit, the position takes the virtual walk.
  struct Entry {
    int first;
    unsigned length;
  };

  // Storage is sized once: a table takes the same allocations for any
  // number of positions.
  template <class Covering>
  void fill(const Covering& covering, unsigned begin, unsigned end, unsigned extent) {
    constexpr unsigned bound = kRunBound<Covering>;
    stride = runCapacity(covering);
    const std::size_t n = end - begin;
    if (entries.size() < n) entries.resize(n);
    if (degrees.size() < n * stride) degrees.resize(n * stride);
    AxisRun run;
    allFit = true;
    for (std::size_t i = 0; i < n; ++i) {
      if (!axisRun(covering, static_cast<double>(begin + i), extent, stride, run)) {
        entries[i] = Entry{0, 0u};
        allFit = false;
        continue;
      }
      double* to = degrees.data() + i * stride;
      for (unsigned k = 0; k < bound && k < run.length; ++k) to[k] = run.degrees[k];
      entries[i] = Entry{run.first, run.length};
    }
  }
  const Entry& operator[](std::size_t i) const { return entries[i]; }
  const double* degreesAt(std::size_t i) const { return degrees.data() + i * stride; }
  bool everyRunFits() const { return allFit; }

 private:
  unsigned stride = 1;
  bool allFit = true;
  std::vector<Entry> entries;
  std::vector<double> degrees;
};

// The degree of a combination is the fold of its axis degrees from axis 0:
// Rules::combine(d1, Rules::combine(d0, 1.0)). The first step depends on
// axis 0 alone and is made once per run.
template <class Rules>
inline void leadDegrees(const AxisRun& run, double (&lead)[kMaxRun]) {
  for (unsigned i = 0; i < run.length; ++i) lead[i] = Rules::combine(run.degrees[i], 1.0);
}

// Visits the cells of the combinations of two runs in odometer order, axis 0
// fastest, with their degrees. Runs are at most Bound long. The target is the
// cells, or anything else stored in their order.
template <class Rules, unsigned Bound, class Target, class Visit>
inline void visitCells(Target* cells, std::uint64_t ky, const AxisRun& run0,
                       const double (&lead)[kMaxRun], int first1, unsigned length1,
                       const double* degrees1, Visit&& visit) {
  const std::uint64_t x0 = static_cast<std::uint32_t>(run0.first);
  const std::uint64_t y0 = static_cast<std::uint32_t>(first1);
  for (unsigned j = 0; j < Bound && j < length1; ++j) {
    for (unsigned i = 0; i < Bound && i < run0.length; ++i)
      visit(cells[(x0 + i) * ky + (y0 + j)], Rules::combine(degrees1[j], lead[i]));
  }
}

template <class Rules, unsigned Bound, class Target, class Visit>
inline void visitCells(Target* cells, int first, unsigned length, const double* degrees,
                       Visit&& visit) {
  const std::uint64_t x0 = static_cast<std::uint32_t>(first);
  for (unsigned i = 0; i < Bound && i < length; ++i)
    visit(cells[x0 + i], Rules::combine(degrees[i], 1.0));
}

template <class Rules>
struct Accumulate {
  double f;
  void operator()(ComponentCell& cell, double degree) const { Rules::accumulate(cell, f, degree); }
};

template <class Rules>
struct InverseSum {
  double fallback;
  double s;
  void operator()(ComponentCell& cell, double m) {
    const double a = cell.computed ? cell.value : fallback;
    s = Rules::inverseStep(s, m, a);
  }
};

// The inverse over the values that the cells give, computed or default.
template <class Rules>
struct InverseSumOfValues {
  double s;
  double* output;
  void operator()(double a, double m) { s = Rules::inverseStep(s, m, a); }
  void done(std::size_t k) const { output[k] = s; }
};

template <class Covering, unsigned N>
inline bool axisRuns(const FTransform& t, AxisRun (&runs)[N]) {
  for (unsigned d = 0; d < N; ++d) {
    const Covering* c = knownCovering<Covering>(t.coverings[d].get());
    if (c == nullptr || !axisRun(*c, t.point[d], t.components.extent(d), runCapacity(*c), runs[d]))
      return false;
  }
  return true;
}

template <unsigned N>
inline bool walkFits(const FTransform& t) {
  return t.dimension == N && t.coverings.size() == N && t.index.size() == N &&
         t.components.rank() == N;
}

// The walk leaves the index on the first combination and marks itself done,
// as the virtual walk does.
template <unsigned N>
inline void finishWalk(FTransform& t, const AxisRun (&runs)[N]) {
  for (unsigned d = 0; d < N; ++d) t.index[d] = runs[d].first;
  t.iterationDone = true;
}

// One point or one inverse, for the current point of the transform.
template <class Rules, class Covering, unsigned N, class Visit>
inline bool walkPoint(FTransform& t, Visit& visit) {
  AxisRun runs[N];
  if (!axisRuns<Covering>(t, runs)) return false;
  if constexpr (N == 1) {
    visitCells<Rules, kRunBound<Covering>>(t.components.data(), runs[0].first, runs[0].length,
                                           runs[0].degrees, visit);
  } else {
    double lead[kMaxRun];
    leadDegrees<Rules>(runs[0], lead);
    visitCells<Rules, kRunBound<Covering>>(t.components.data(), t.components.extent(1), runs[0],
                                           lead, runs[1].first, runs[1].length, runs[1].degrees,
                                           visit);
  }
  finishWalk(t, runs);
  return true;
}

template <class Rules, unsigned N, class Visit>
inline bool walkPointOf(FTransform& t, std::size_t pointValues, Visit& visit) {
  if (!walkFits<N>(t) || t.point.size() < pointValues) return false;
  return walkPoint<Rules, ThreeNodeCovering, N>(t, visit) ||
         walkPoint<Rules, TrapezoidCovering, N>(t, visit);
}

template <class Rules>
bool directPoint(FTransform& t) {
  if (t.point.size() <= t.dimension) return false;
  Accumulate<Rules> visit{t.point[t.dimension]};
  return walkPointOf<Rules, 2>(t, 3, visit) || walkPointOf<Rules, 1>(t, 2, visit);
}

template <class Rules>
bool directInverse(FTransform& t, double& result) {
  InverseSum<Rules> visit{t.defaultValue, Rules::kInverseStart};
  if (!walkPointOf<Rules, 2>(t, 2, visit) && !walkPointOf<Rules, 1>(t, 1, visit)) return false;
  result = visit.s;
  return true;
}

// Grids. A point whose walk does not fit goes through `onePoint`, the
// transform's own per-point operation, and the grid goes on.

// Sets the coordinates of a grid point of one or two axes.
inline void placePoint(std::vector<double>& p, unsigned x) { p[0] = static_cast<double>(x); }
inline void placePoint(std::vector<double>& p, unsigned x, unsigned y) {
  p[0] = static_cast<double>(x);
  p[1] = static_cast<double>(y);
}

// Positions of one axis are taken a block at a time.
constexpr unsigned kBlock = 1024;

template <class Rules, class Covering, class Target, class PointAt, class OnePoint>
bool walkGrid1(FTransform& t, unsigned n0, std::vector<double>& p, Target* cells, PointAt pointAt,
               OnePoint onePoint) {
  const Covering* c0 = knownCovering<Covering>(t.coverings[0].get());
  if (c0 == nullptr) return false;
  const unsigned extent0 = t.components.extent(0);
  RunTable runs;
  for (unsigned begin = 0; begin < n0;) {
    const unsigned end = n0 - begin < kBlock ? n0 : begin + kBlock;
    runs.fill(*c0, begin, end, extent0);
    for (unsigned x = begin; x < end; ++x) {
      const RunTable::Entry& run = runs[x - begin];
      if (run.length == 0) {
        placePoint(p, x);
        onePoint(x, p);
        continue;
      }
      auto visit = pointAt(x);
      visitCells<Rules, kRunBound<Covering>>(cells, run.first, run.length,
                                             runs.degreesAt(x - begin), visit);
      visit.done(x);
    }
    begin = end;
  }
  return true;
}

template <class Rules, class Covering, class Target, class PointAt, class OnePoint>
void walkGrid2(FTransform& t, const Covering& c0, const RunTable& rows, unsigned n0, unsigned n1,
               std::vector<double>& p, Target* cells, PointAt pointAt, OnePoint onePoint) {
  const unsigned extent0 = t.components.extent(0);
  const unsigned capacity0 = runCapacity(c0);
  const std::uint64_t ky = t.components.extent(1);
  AxisRun column;
  double lead[kMaxRun];
  for (unsigned x = 0; x < n0; ++x) {
    const bool columnFits = axisRun(c0, static_cast<double>(x), extent0, capacity0, column);
    if (columnFits) leadDegrees<Rules>(column, lead);
    const std::size_t line = static_cast<std::size_t>(x) * n1;
    for (unsigned y = 0; y < n1; ++y) {
      const RunTable::Entry& row = rows[y];
      if (!columnFits || row.length == 0) {
        placePoint(p, x, y);
        onePoint(line + y, p);
        continue;
      }
      auto visit = pointAt(line + y);
      visitCells<Rules, kRunBound<Covering>>(cells, ky, column, lead, row.first, row.length,
                                             rows.degreesAt(y), visit);
      visit.done(line + y);
    }
  }
}

// The runs of the rows, for every column of a picture.
template <class Covering>
bool rowRuns(const FTransform& t, unsigned n1, const Covering*& c0, RunTable& rows) {
  c0 = knownCovering<Covering>(t.coverings[0].get());
  const Covering* c1 = knownCovering<Covering>(t.coverings[1].get());
  if (c0 == nullptr || c1 == nullptr) return false;
  rows.fill(*c1, 0, n1, t.components.extent(1));
  return true;
}

template <class Rules, class Covering, class Target, class PointAt, class OnePoint>
bool walkGrid2(FTransform& t, unsigned n0, unsigned n1, std::vector<double>& p, Target* cells,
               PointAt pointAt, OnePoint onePoint) {
  const Covering* c0 = nullptr;
  RunTable rows;
  if (!rowRuns(t, n1, c0, rows)) return false;
  walkGrid2<Rules>(t, *c0, rows, n0, n1, p, cells, pointAt, onePoint);
  return true;
}

template <class Rules, class Target, class PointAt, class OnePoint>
bool walkGrid(FTransform& t, const std::vector<unsigned>& extents, std::vector<double>& p,
              Target* cells, PointAt pointAt, OnePoint onePoint) {
  const unsigned n0 = extents[0];
  if (walkFits<1>(t))
    return walkGrid1<Rules, ThreeNodeCovering>(t, n0, p, cells, pointAt, onePoint) ||
           walkGrid1<Rules, TrapezoidCovering>(t, n0, p, cells, pointAt, onePoint);
  if (walkFits<2>(t))
    return walkGrid2<Rules, ThreeNodeCovering>(t, n0, extents[1], p, cells, pointAt, onePoint) ||
           walkGrid2<Rules, TrapezoidCovering>(t, n0, extents[1], p, cells, pointAt, onePoint);
  return false;
}

template <class Rules>
struct AccumulatePoint : Accumulate<Rules> {
  void done(std::size_t) const {}
};

// The visit of grid position k for the direct walk, and the transform's own
// operation for a position whose walk does not fit.
template <class Rules>
auto accumulateAt(const double* samples) {
  return [samples](std::size_t k) { return AccumulatePoint<Rules>{{samples[k]}}; };
}

inline auto addOnePoint(FTransform& t, const double* samples) {
  return [&t, samples](std::size_t k, std::vector<double>& q) {
    q.back() = samples[k];
    t.addPoint(q);
  };
}

// One pass: the terms of all rows of a column for one function of its run.
template <class Rules, unsigned Bound>
inline void accumulatePass(ComponentCell* cellsOfI, double degreeOfI, const RunTable& rows,
                           unsigned n1, const double* line) {
  for (unsigned y = 0; y < n1; ++y) {
    const RunTable::Entry& row = rows[y];
    const double* degrees = rows.degreesAt(y);
    ComponentCell* const at = cellsOfI + static_cast<std::uint32_t>(row.first);
    const double f = line[y];
    for (unsigned j = 0; j < Bound && j < row.length; ++j)
      Rules::accumulate(at[j], f, Rules::combine(degrees[j], degreeOfI));
  }
}

// The direct accumulation of a picture, reordered without changing a sum:
// a cell takes at most one term from a point, and here it still takes its
// terms in the order of the points. Column x adds, for each function i of
// its run in turn, the terms of all its rows to the cells of function i,
// which take no terms in the passes of the other functions of the column.
// The cells of a pass lie next to each other. A column whose run does not
// fit goes point by point; a picture with a row whose run does not fit goes
// point by point in storage order.
template <class Rules, class Covering>
void accumulateByColumns(FTransform& t, const Covering& c0, const RunTable& rows, unsigned n0,
                         unsigned n1, const double* samples, std::vector<double>& p) {
  constexpr unsigned bound = kRunBound<Covering>;
  const unsigned extent0 = t.components.extent(0);
  const unsigned capacity0 = runCapacity(c0);
  ComponentCell* const cells = t.components.data();
  const std::uint64_t ky = t.components.extent(1);
  AxisRun column;
  double lead[kMaxRun];
  for (unsigned x = 0; x < n0; ++x) {
    const double* line = samples + static_cast<std::size_t>(x) * n1;
    if (!axisRun(c0, static_cast<double>(x), extent0, capacity0, column)) {
      for (unsigned y = 0; y < n1; ++y) {
        placePoint(p, x, y);
        p.back() = line[y];
        t.addPoint(p);
      }
      continue;
    }
    leadDegrees<Rules>(column, lead);
    const std::uint64_t x0 = static_cast<std::uint32_t>(column.first);
    for (unsigned i = 0; i < bound && i < column.length; ++i)
      accumulatePass<Rules, bound>(cells + (x0 + i) * ky, lead[i], rows, n1, line);
  }
}

template <class Rules, class Covering>
bool directGrid2(FTransform& t, unsigned n0, unsigned n1, const double* samples,
                 std::vector<double>& p) {
  const Covering* c0 = nullptr;
  RunTable rows;
  if (!rowRuns(t, n1, c0, rows)) return false;
  if (rows.everyRunFits()) {
    accumulateByColumns<Rules>(t, *c0, rows, n0, n1, samples, p);
    return true;
  }
  walkGrid2<Rules>(t, *c0, rows, n0, n1, p, t.components.data(), accumulateAt<Rules>(samples),
                   addOnePoint(t, samples));
  return true;
}

template <class Rules>
bool directGrid(FTransform& t, const std::vector<unsigned>& extents, const double* samples,
                std::vector<double>& p) {
  if (walkFits<2>(t))
    return directGrid2<Rules, ThreeNodeCovering>(t, extents[0], extents[1], samples, p) ||
           directGrid2<Rules, TrapezoidCovering>(t, extents[0], extents[1], samples, p);
  return walkGrid<Rules>(t, extents, p, t.components.data(), accumulateAt<Rules>(samples),
                         addOnePoint(t, samples));
}

// The inverse writes no cell: a grid reads the value of each cell, computed
// or the default, from one array made before it.
template <class Rules>
bool inverseGrid(FTransform& t, const std::vector<unsigned>& extents, double* output,
                 std::vector<double>& p) {
  if (!walkFits<1>(t) && !walkFits<2>(t)) return false;
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(sizeProduct(t.components.extents())));
  for (auto it = t.components.begin(); it != t.components.end(); ++it)
    values.push_back((*it).computed ? (*it).value : t.defaultValue);
  auto pointAt = [output](std::size_t) {
    return InverseSumOfValues<Rules>{Rules::kInverseStart, output};
  };
  auto onePoint = [&t, output](std::size_t k, std::vector<double>& q) { output[k] = t.inverse(q); };
  return walkGrid<Rules>(t, extents, p, values.data(), pointAt, onePoint);
}

}  // namespace

// The rules follow the exact class of the transform: processPoint, addGrid
// and inverseGrid are inherited by all three classes.
bool directPointOfKnownClass(FTransform& t) {
  if (isExactly<FTransform>(t)) return directPoint<FTransform::Rules>(t);
  if (isExactly<FTransformLukLower>(t)) return directPoint<FTransformLukLower::Rules>(t);
  if (isExactly<FTransformLukUpper>(t)) return directPoint<FTransformLukUpper::Rules>(t);
  return false;
}

// Each class has its own inverse: the rules follow the class whose inverse
// runs, which must also be the exact class of the transform.
template <class T>
bool directInverseAs(FTransform& t, double& result) {
  return isExactly<T>(t) && directInverse<typename T::Rules>(t, result);
}

template bool directInverseAs<FTransform>(FTransform&, double&);
template bool directInverseAs<FTransformLukLower>(FTransform&, double&);
template bool directInverseAs<FTransformLukUpper>(FTransform&, double&);

bool directGridOfKnownClass(FTransform& t, const std::vector<unsigned>& extents,
                            const double* samples, std::vector<double>& p) {
  if (isExactly<FTransform>(t)) return directGrid<FTransform::Rules>(t, extents, samples, p);
  if (isExactly<FTransformLukLower>(t))
    return directGrid<FTransformLukLower::Rules>(t, extents, samples, p);
  if (isExactly<FTransformLukUpper>(t))
    return directGrid<FTransformLukUpper::Rules>(t, extents, samples, p);
  return false;
}

bool inverseGridOfKnownClass(FTransform& t, const std::vector<unsigned>& extents,
                             double* output, std::vector<double>& p) {
  if (isExactly<FTransform>(t)) return inverseGrid<FTransform::Rules>(t, extents, output, p);
  if (isExactly<FTransformLukLower>(t))
    return inverseGrid<FTransformLukLower::Rules>(t, extents, output, p);
  if (isExactly<FTransformLukUpper>(t))
    return inverseGrid<FTransformLukUpper::Rules>(t, extents, output, p);
  return false;
}

}  // namespace tesmo
