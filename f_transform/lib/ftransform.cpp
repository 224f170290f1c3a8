#include "ftransform.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace tesmo {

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

void FTransform::storePoint(const std::vector<double>& source) {
  if (point.size() == source.size())
    std::copy(source.begin(), source.end(), point.begin());
  else
    point.assign(source.begin(), source.end());
}

int FTransform::firstIndex(unsigned axis) {
  return coverings[axis]->partition->elementIndex(point[axis]);
}

void FTransform::startIteration() {
  iterationDone = false;
  for (unsigned d = 0; d < dimension; ++d) index[d] = firstIndex(d);
}

bool FTransform::advanceIndex(unsigned axis) {
  // Stepped as unsigned: the index can never overflow into undefined behaviour.
  index[axis] = static_cast<int>(static_cast<unsigned>(index[axis]) + 1u);
  const unsigned count = static_cast<unsigned>(coverings[axis]->count());
  if (static_cast<unsigned>(index[axis]) < count && axisDegree(axis) != 0.0) return false;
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
  startIteration();
  while (!iterationDone) {
    const double degree = membershipDegree();
    accumulate(degree);
    nextIndex();
  }
}

double FTransform::membershipDegree() {
  double r = 1.0;
  for (unsigned d = 0; d < dimension; ++d) r = axisDegree(d) * r;
  return r;
}

void FTransform::accumulate(double degree) {
  const double f = sampleValue();
  ComponentCell& cell = currentCell();
  cell.accumulator = cell.accumulator + f * degree;
  cell.weightSum = cell.weightSum + degree;
}

void FTransform::resetComponents() {
  for (auto it = components.begin(); it != components.end(); ++it) {
    ComponentCell& cell = *it;
    cell.accumulator = 0.0;
    cell.weightSum = 0.0;
    cell.computed = false;
  }
}

void FTransform::computeComponents() {
  for (auto it = components.begin(); it != components.end(); ++it) {
    ComponentCell& cell = *it;
    if (cell.weightSum != 0.0) {
      cell.value = cell.accumulator / cell.weightSum;
      cell.computed = true;
    }
  }
}

double FTransform::componentValue() {
  const ComponentCell& cell = currentCell();
  return cell.computed ? cell.value : defaultValue;
}

double FTransform::inverse(const std::vector<double>& point) {
  storePoint(point);
  assert(this->point.size() >= dimension);
  startIteration();
  double s = 0.0;
  while (!iterationDone) {
    const double a = componentValue();
    const double m = membershipDegree();
    s = s + m * a;
    nextIndex();
  }
  return s;
}

// Lukasiewicz algebra.

double lukasiewiczTNorm(double a, double b) {
  const double t = (b + a) - 1.0;
  return t > 0.0 ? t : 0.0;
}

double lukasiewiczResiduum(double a, double b) {
  const double t = (1.0 - a) + b;
  return t < 1.0 ? t : 1.0;
}

double FTransform::tNormOfAxisDegrees() {
  double r = 1.0;
  for (unsigned d = 0; d < dimension; ++d) {
    const double m = axisDegree(d);
    r = lukasiewiczTNorm(m, r);
  }
  return r;
}

// Every cell becomes computed, also one that no point reached: it keeps the
// starting value of its algebra.
void FTransform::takeAccumulatorsAsValues() {
  for (auto it = components.begin(); it != components.end(); ++it) {
    ComponentCell& cell = *it;
    cell.value = cell.accumulator;
    cell.computed = true;
  }
}

void FTransformLukLower::computeComponents() { takeAccumulatorsAsValues(); }

double FTransformLukLower::membershipDegree() { return tNormOfAxisDegrees(); }

void FTransformLukLower::resetComponents() {
  for (auto it = components.begin(); it != components.end(); ++it) {
    ComponentCell& cell = *it;
    cell.accumulator = 1.0;
    cell.weightSum = 1.0;
    cell.computed = false;
  }
}

void FTransformLukLower::accumulate(double degree) {
  const double f = sampleValue();
  ComponentCell& cell = currentCell();
  const double t = lukasiewiczResiduum(degree, f);
  if (cell.accumulator > t) cell.accumulator = t;
}

double FTransformLukLower::inverse(const std::vector<double>& point) {
  storePoint(point);
  assert(this->point.size() >= dimension);
  startIteration();
  double s = 0.0;
  while (!iterationDone) {
    const double a = componentValue();
    const double m = membershipDegree();
    const double t = lukasiewiczTNorm(m, a);
    if (t > s) s = t;
    nextIndex();
  }
  return s;
}

void FTransformLukUpper::computeComponents() { takeAccumulatorsAsValues(); }

double FTransformLukUpper::membershipDegree() { return tNormOfAxisDegrees(); }

void FTransformLukUpper::resetComponents() {
  for (auto it = components.begin(); it != components.end(); ++it) {
    ComponentCell& cell = *it;
    cell.accumulator = 0.0;
    cell.weightSum = 0.0;
    cell.computed = false;
  }
}

void FTransformLukUpper::accumulate(double degree) {
  const double f = sampleValue();
  ComponentCell& cell = currentCell();
  const double t = lukasiewiczTNorm(degree, f);
  if (t > cell.accumulator) cell.accumulator = t;
}

double FTransformLukUpper::inverse(const std::vector<double>& point) {
  storePoint(point);
  assert(this->point.size() >= dimension);
  startIteration();
  double s = 1.0;
  while (!iterationDone) {
    const double a = componentValue();
    const double m = membershipDegree();
    const double t = lukasiewiczResiduum(m, a);
    if (t < s) s = t;
    nextIndex();
  }
  return s;
}

}  // namespace tesmo
