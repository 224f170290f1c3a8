// Intervals and the equidistant partition of an axis into elements.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "numeric.h"

namespace tesmo {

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
// Final, and the hot operations are defined here: calls between its own
// operations need no virtual dispatch and inline into their callers.
class EquidistantPartition final : public Partition {
 public:
  EquidistantPartition(const Interval& domain, int& elementCountOut, double h, int alignToEnd);

  // The elements of width h that cover a span: ceil(span / h), before its
  // conversion to int. The element count is this number saturated to int,
  // and the trapezoids count their lateral steps by it too.
  static double elementsOver(double span, double h) { return std::ceil(span / h); }

  int elementCount() const override { return nElements; }
  Interval element(int k) const override {
    const double start = node(k);
    return Interval{start, start + elementWidth()};
  }
  double node(int k) const override {
    if (alignToEnd == 0) return domain.lo + k * elementWidth();
    return nodeFromEnd(k);
  }
  // The element of the last position asked about is remembered: a covering
  // asks about one position many times in a row.
  int elementIndex(double x) const override {
    if (!detail::sameBits(x, lastPosition)) {
      lastIndex = locate(x);
      lastPosition = x;
    }
    return lastIndex;
  }
  Interval getDomain() const override { return domain; }
  virtual double elementWidth() const { return width; }

 private:
  double nodeFromEnd(int k) const;
  int locate(double x) const {
    int c;
    if (alignToEnd == 0) {
      c = detail::saturatingInt(std::floor((x - domain.lo) / elementWidth()));
    } else {
      const int back = detail::saturatingInt(std::floor((domain.hi - x) / elementWidth()));
      c = detail::saturatingInt(static_cast<std::int64_t>(elementCount()) - 1 - back);
    }
    // A position on a node (or lifted onto it by rounding) belongs to the
    // element on its left, inside the domain only.
    if (node(c) >= x && domain.lo < x && x <= domain.hi && c != std::numeric_limits<int>::min())
      c = c - 1;
    // The end of the domain lies in the last element even when the last
    // node, rounded, falls short of it (63 / 0.7 is 90, but 90 * 0.7 < 63).
    if (c >= elementCount() && elementCount() > 0 && domain.lo <= x && x <= domain.hi)
      c = elementCount() - 1;
    return c;
  }

  Interval domain;
  int alignToEnd;
  int nElements;
  double width;
  // Pure results only; the partition itself never changes.
  mutable double lastPosition;
  mutable int lastIndex;
};

}  // namespace tesmo
