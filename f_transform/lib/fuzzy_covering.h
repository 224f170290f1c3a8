// Fuzzy covers (edge shapes) and fuzzy coverings: the basic functions of one
// axis of an F-transform, built on an equidistant partition.
#pragma once

#include "counted_ptr.h"
#include "partition.h"

namespace tesmo {

class FuzzyCover {
 public:
  // Virtual so that a cover released through a base pointer is destroyed whole.
  virtual ~FuzzyCover() = default;
  virtual double rising(const Interval& iv, double x) const = 0;
  virtual double falling(const Interval& iv, double x) const = 0;
  // Value at x of the fuzzy number with nodes a, b, c.
  virtual double evaluate(double a, double b, double c, double x) const;
  virtual const char* name() const = 0;
};

// Linear edges: 0 to 1 over the interval, 0 outside it.
class FuzzyTriangCover final : public FuzzyCover {
 public:
  double rising(const Interval& iv, double x) const override;
  double falling(const Interval& iv, double x) const override;
  const char* name() const override { return "triangular"; }
};

class FuzzyCovering {
 public:
  explicit FuzzyCovering(const refptr::CountedPtr<Partition>& partition) : partition(partition) {}
  virtual ~FuzzyCovering() { partition.unref(); }
  virtual int count() const = 0;
  virtual double membership(const int& k, double x) const = 0;
  virtual double distanceFromNode(const int& k, double x) const;

  refptr::CountedPtr<Partition> partition;
};

// Triangles: basic function k rises over element k-1 and falls over element k,
// with its peak on node k (standard algebra).
class ThreeNodeCovering final : public FuzzyCovering {
 public:
  ThreeNodeCovering(const refptr::CountedPtr<Partition>& partition,
                    const refptr::CountedPtr<FuzzyCover>& cover)
      : FuzzyCovering(partition), cover(cover) {}
  ~ThreeNodeCovering() override { cover.unref(); }
  int count() const override;
  double membership(const int& k, double x) const override;

  refptr::CountedPtr<FuzzyCover> cover;
};

// Trapezoids: basic function K is 1 on its plateau element K - m and has
// linear slopes of width w on both sides, m = ceil(w / h) (Lukasiewicz algebra).
class TrapezoidCovering final : public FuzzyCovering {
 public:
  // Takes sole ownership of the partition.
  TrapezoidCovering(EquidistantPartition* partition, double w);
  int count() const override;
  double membership(const int& k, double x) const override;

  double lateralWidth;
  double lateralRatio;
  int lateralSteps;
};

namespace deprecated {

// Older trapezoid whose slopes are one element wide; kept, never built.
class TrapezoidCovering final : public FuzzyCovering {
 public:
  explicit TrapezoidCovering(EquidistantPartition* partition)
      : FuzzyCovering(refptr::CountedPtr<Partition>(partition)) {}
  int count() const override;
  double membership(const int& k, double x) const override;
};

}  // namespace deprecated
}  // namespace tesmo
