// The engine: the virtual operations, the multi-index walk that runs them,
// and the three algebras' operations, each written once over the class's
// Rules. Each walk first asks the direct walk (direct_walk.h), which runs the
// library's own classes without dispatch and declines anything else; the
// arithmetic of both is in algebra_rules.h.
#include "ftransform.h"

#include <cassert>
#include <stdexcept>

#include "algebra_rules.h"
#include "direct_walk.h"

namespace tesmo {

namespace {

// Steps a grid position in row-major order; false after the last one.
bool nextGridPosition(std::vector<unsigned>& at, const std::vector<unsigned>& extents) {
  for (std::size_t d = at.size(); d-- > 0;) {
    if (++at[d] < extents[d]) return true;
    at[d] = 0;
  }
  return false;
}

// Every cell to the starting state of the algebra; the values stay.
template <class Rules>
void resetCells(MultiIndexArray<ComponentCell>& components) {
  for (auto it = components.begin(); it != components.end(); ++it) {
    ComponentCell& cell = *it;
    cell.accumulator = Rules::kAccumulatorStart;
    cell.weightSum = Rules::kWeightSumStart;
    cell.computed = false;
  }
}

template <class Rules>
void computeCells(MultiIndexArray<ComponentCell>& components) {
  for (auto it = components.begin(); it != components.end(); ++it) Rules::compute(*it);
}

// T::inverse at the point already stored in t, for T the class whose inverse
// runs: the direct walk if it takes t, else the virtual walk.
template <class T>
double inverseAtStoredPoint(T& t) {
  using Rules = typename T::Rules;
  assert(t.point.size() >= t.dimension);
  double s = Rules::kInverseStart;
  if (directInverseAs<T>(t, s)) return s;
  t.startIteration();
  while (!t.iterationDone) {
    const double a = t.componentValue();
    const double m = t.membershipDegree();
    s = Rules::inverseStep(s, m, a);
    t.nextIndex();
  }
  return s;
}

}  // namespace

FTransform::FTransform(const Coverings& coverings)
    : dimension(static_cast<unsigned>(coverings.size())),
      defaultValue(0.0),
      coverings(coverings),
      iterationDone(true),
      index(dimension, 0) {
  // Without an axis the walk would never end.
  assert(dimension > 0);
  std::vector<unsigned> extents;
  extents.reserve(dimension);
  for (unsigned d = 0; d < dimension; ++d) {
    const int count = this->coverings[d]->count();
    // A point always reaches the first basic function of its element, so an
    // axis without one would be accumulated outside the components.
    assert(count > 0);
    extents.push_back(static_cast<unsigned>(count));
  }
  components.resize(extents);
}

FTransform::~FTransform() = default;

void FTransform::reset() { resetComponents(); }

void FTransform::addPoint(const std::vector<double>& point) {
  if (point.size() != dimension + 1u) throw std::range_error("Bad data dimension.");
  storePoint(point);
  processPoint();
}

void FTransform::addGrid(const std::vector<unsigned>& extents, const double* samples) {
  if (extents.size() != dimension) throw std::range_error("Bad data dimension.");
  if (sizeProduct(extents) == 0) return;
  std::vector<double> p(dimension + 1, 0.0);
  if (directGridOfKnownClass(*this, extents, samples, p)) {
    leaveOnLastGridPoint(extents, samples[sizeProduct(extents) - 1], p);
    return;
  }
  std::vector<unsigned> at(dimension, 0);
  const double* value = samples;
  do {
    for (unsigned d = 0; d < dimension; ++d) p[d] = static_cast<double>(at[d]);
    p[dimension] = *value++;
    addPoint(p);
  } while (nextGridPosition(at, extents));
}

void FTransform::inverseGrid(const std::vector<unsigned>& extents, double* output) {
  if (extents.size() != dimension) throw std::range_error("Bad data dimension.");
  if (sizeProduct(extents) == 0) return;
  std::vector<double> p(dimension + 1, 0.0);
  if (inverseGridOfKnownClass(*this, extents, output, p)) {
    leaveOnLastGridPoint(extents, 0.0, p);
    return;
  }
  std::vector<unsigned> at(dimension, 0);
  double* out = output;
  do {
    for (unsigned d = 0; d < dimension; ++d) p[d] = static_cast<double>(at[d]);
    *out++ = inverse(p);
  } while (nextGridPosition(at, extents));
}

// The state that the last point of a grid leaves, as after addPoint or
// inverse: that point, and the walk done on its first combination.
void FTransform::leaveOnLastGridPoint(const std::vector<unsigned>& extents, double value,
                                      std::vector<double>& p) {
  for (unsigned d = 0; d < dimension; ++d) p[d] = static_cast<double>(extents[d] - 1u);
  p[dimension] = value;
  storePoint(p);
  for (unsigned d = 0; d < dimension; ++d) index[d] = firstIndex(d);
  iterationDone = true;
}

void FTransform::storePoint(const std::vector<double>& source) {
  const std::size_t n = source.size();
  if (point.size() != n) {
    point.assign(source.begin(), source.end());
    return;
  }
  // Element by element: the points are a few values long, too short for a
  // library copy to pay off.
  const double* from = source.data();
  double* to = point.data();
  for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
}

int FTransform::firstIndex(unsigned axis) {
  return coverings[axis]->partition->elementIndex(point[axis]);
}

// A point whose first function on some axis lies outside the covering (a
// position outside the domain) reaches no component: its walk is done at once
// rather than index a cell outside the array.
void FTransform::startIteration() {
  iterationDone = false;
  for (unsigned d = 0; d < dimension; ++d) {
    index[d] = firstIndex(d);
    if (!(static_cast<unsigned>(index[d]) < static_cast<unsigned>(coverings[d]->count())))
      iterationDone = true;
  }
}

bool FTransform::advanceIndex(unsigned axis) {
  // Stepped as unsigned: the index can never overflow into undefined behaviour.
  index[axis] = static_cast<int>(static_cast<unsigned>(index[axis]) + 1u);
  const unsigned count = static_cast<unsigned>(coverings[axis]->count());
  if (static_cast<unsigned>(index[axis]) < count &&
      (axisDegree(axis) != 0.0 ||
       index[axis] <= coverings[axis]->visitedThrough(point[axis])))
    return false;
  index[axis] = firstIndex(axis);
  return true;
}

void FTransform::nextIndex() {
  for (unsigned d = 0; d < dimension; ++d) {
    if (!advanceIndex(d)) return;
    if (d + 1 == dimension) iterationDone = true;
  }
}

void FTransform::processPoint() {
  if (directPointOfKnownClass(*this)) return;
  startIteration();
  while (!iterationDone) {
    const double degree = membershipDegree();
    accumulate(degree);
    nextIndex();
  }
}

// The operations of the three algebras, each over its class's Rules.

double FTransform::membershipDegree() { return foldedAxisDegrees<Rules>(); }

void FTransform::accumulate(double degree) {
  Rules::accumulate(currentCell(), sampleValue(), degree);
}

void FTransform::resetComponents() { resetCells<Rules>(components); }

void FTransform::computeComponents() { computeCells<Rules>(components); }

double FTransform::componentValue() {
  const ComponentCell& cell = currentCell();
  return cell.computed ? cell.value : defaultValue;
}

double FTransform::inverse(const std::vector<double>& point) {
  storePoint(point);
  return inverseAtStoredPoint(*this);
}

void FTransformLukLower::computeComponents() { computeCells<Rules>(components); }

double FTransformLukLower::membershipDegree() { return foldedAxisDegrees<Rules>(); }

void FTransformLukLower::resetComponents() { resetCells<Rules>(components); }

void FTransformLukLower::accumulate(double degree) {
  Rules::accumulate(currentCell(), sampleValue(), degree);
}

double FTransformLukLower::inverse(const std::vector<double>& point) {
  storePoint(point);
  return inverseAtStoredPoint(*this);
}

void FTransformLukUpper::computeComponents() { computeCells<Rules>(components); }

double FTransformLukUpper::membershipDegree() { return foldedAxisDegrees<Rules>(); }

void FTransformLukUpper::resetComponents() { resetCells<Rules>(components); }

void FTransformLukUpper::accumulate(double degree) {
  Rules::accumulate(currentCell(), sampleValue(), degree);
}

double FTransformLukUpper::inverse(const std::vector<double>& point) {
  storePoint(point);
  return inverseAtStoredPoint(*this);
}

}  // namespace tesmo
