// Intervals and the equidistant partition of an axis into elements.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tesmo {

// A double converted to int toward zero without undefined behaviour: values
// beyond the int range give its nearest end and NaN gives 0. Inside the range
// this is the ordinary conversion, so no in-range result changes.
inline int saturatingInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// The same for a 64-bit intermediate, used where int sums may overflow.
inline int saturatingInt(std::int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

struct Interval {
  double lo;
  double hi;
};

class Partition {
 public:
  virtual ~Partition() = default;
  virtual int elementCount() const = 0;
  virtual Interval element(int k) const = 0;
  virtual double node(int k) const = 0;
  virtual int elementIndex(double x) const = 0;
  virtual Interval elementOf(double x) const { return element(elementIndex(x)); }
  virtual Interval getDomain() const = 0;
};

// Nodes a fixed distance h apart, counted from the lower end of the domain
// (alignToEnd 0) or back from its upper end. An interior node belongs to the
// element on its left; the upper end belongs to the last element.
// Final: calls between its own operations need no virtual dispatch.
class EquidistantPartition final : public Partition {
 public:
  EquidistantPartition(const Interval& domain, int& elementCountOut, double h, int alignToEnd);

  int elementCount() const override { return nElements; }
  Interval element(int k) const override;
  double node(int k) const override;
  int elementIndex(double x) const override;
  Interval getDomain() const override { return domain; }
  virtual double elementWidth() const { return width; }

 private:
  Interval domain;
  int alignToEnd;
  int nElements;
  double width;
};

}  // namespace tesmo
