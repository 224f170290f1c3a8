// The N-dimensional F-transform engine: the standard real algebra in
// FTransform, the Lukasiewicz algebra in FTransformLukLower (components are
// minima of residua) and FTransformLukUpper (maxima of t-norms). Each class
// names the rules of its algebra (algebra_rules.h, which also holds
// lukasiewiczTNorm and lukasiewiczResiduum) as Rules.
//
// Samples arrive as points [x0, ..., x(n-1), value]. Each point is
// accumulated into the components whose basic functions cover it, found by a
// multi-index walk that starts, on every axis, at the basic function of the
// partition element that holds the coordinate.
#pragma once

#include <vector>

#include "algebra_rules.h"
#include "component_array.h"
#include "counted_ptr.h"
#include "fuzzy_covering.h"

namespace tesmo {

class FTransform {
 public:
  using Coverings = std::vector<refptr::CountedPtr<FuzzyCovering>>;
  using Rules = detail::StandardRules;

  // One covering per axis, axis 0 first; at least one, each with at least
  // one basic function.
  explicit FTransform(const Coverings& coverings);
  // Virtual: the Lukasiewicz transforms are released through a pointer to
  // this class.
  virtual ~FTransform();

  virtual void computeComponents();
  // The inverse at the point's first `dimension` coordinates.
  virtual double inverse(const std::vector<double>& point);
  virtual void accumulate(double degree);
  virtual void resetComponents();
  // One step along an axis; true when the axis wrapped back to its first index.
  virtual bool advanceIndex(unsigned axis);
  virtual void processPoint();
  virtual double membershipDegree();
  virtual double componentValue();

  void reset();
  // Throws std::range_error unless the point has dimension + 1 values.
  void addPoint(const std::vector<double>& point);

  // Every position of the grid of whole coordinates 0 .. extents[d] - 1 on
  // each axis d, in row-major order (the last axis fastest), the order in
  // which a vector or a picture is stored. addGrid adds the points with the
  // values of `samples` in that order, as addPoint would one after another;
  // inverseGrid writes the inverse at each position to `output` in that
  // order, as inverse would. Both throw std::range_error unless there is one
  // extent per axis. For the library's own classes the basic functions of
  // each grid line are found once for the whole grid, not once per point.
  void addGrid(const std::vector<unsigned>& extents, const double* samples);
  void inverseGrid(const std::vector<unsigned>& extents, double* output);
  int firstIndex(unsigned axis);
  void startIteration();
  void nextIndex();

  // The entry points read and write the components directly.
  unsigned dimension;
  double defaultValue;
  Coverings coverings;
  MultiIndexArray<ComponentCell> components;
  bool iterationDone;
  std::vector<double> point;
  std::vector<int> index;

 protected:
  // The point is copied into the existing vector, which keeps its storage.
  void storePoint(const std::vector<double>& source);
  void leaveOnLastGridPoint(const std::vector<unsigned>& extents, double value,
                            std::vector<double>& p);
  ComponentCell& currentCell() { return components.element(index); }
  double sampleValue() const { return point[dimension]; }
  double axisDegree(unsigned axis) { return coverings[axis]->membership(index[axis], point[axis]); }
  // The degree of the current multi-index in the algebra of AlgebraRules:
  // its axis degrees folded from axis 0, starting from 1.0.
  template <class AlgebraRules>
  double foldedAxisDegrees() {
    double r = 1.0;
    for (unsigned d = 0; d < dimension; ++d) r = AlgebraRules::combine(axisDegree(d), r);
    return r;
  }
};

class FTransformLukLower final : public FTransform {
 public:
  using Rules = detail::LowerRules;
  explicit FTransformLukLower(const Coverings& coverings) : FTransform(coverings) {}

  void computeComponents() override;
  double inverse(const std::vector<double>& point) override;
  void accumulate(double degree) override;
  void resetComponents() override;
  double membershipDegree() override;
};

class FTransformLukUpper final : public FTransform {
 public:
  using Rules = detail::UpperRules;
  explicit FTransformLukUpper(const Coverings& coverings) : FTransform(coverings) {}

  void computeComponents() override;
  double inverse(const std::vector<double>& point) override;
  void accumulate(double degree) override;
  void resetComponents() override;
  double membershipDegree() override;
};

}  // namespace tesmo
