// Intervals and the equidistant partition of an axis into elements.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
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

// Bitwise equality: a pure function gives the same result for the same bits,
// which also holds for NaN and keeps 0.0 and -0.0 apart.
inline bool sameBits(double a, double b) {
  std::uint64_t ua;
  std::uint64_t ub;
  std::memcpy(&ua, &a, sizeof ua);
  std::memcpy(&ub, &b, sizeof ub);
  return ua == ub;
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
// Final, and the hot operations are defined here: calls between its own
// operations need no virtual dispatch and inline into their callers.
class EquidistantPartition final : public Partition {
 public:
  EquidistantPartition(const Interval& domain, int& elementCountOut, double h, int alignToEnd);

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
    if (!sameBits(x, lastPosition)) {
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
      c = saturatingInt(std::floor((x - domain.lo) / elementWidth()));
    } else {
      const int back = saturatingInt(std::floor((domain.hi - x) / elementWidth()));
      c = saturatingInt(static_cast<std::int64_t>(elementCount()) - 1 - back);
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
