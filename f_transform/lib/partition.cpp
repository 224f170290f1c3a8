#include "partition.h"

namespace tesmo {

EquidistantPartition::EquidistantPartition(const Interval& domain, int& elementCountOut,
                                           double h, int alignToEnd)
    : domain(domain),
      alignToEnd(alignToEnd),
      nElements(saturatingInt(std::ceil((domain.hi - domain.lo) / h))),
      width(h) {
  elementCountOut = nElements;
}

double EquidistantPartition::node(int k) const {
  if (alignToEnd == 0) return domain.lo + k * elementWidth();
  // 64-bit difference: the int difference of the far ends would overflow.
  const std::int64_t back = static_cast<std::int64_t>(elementCount()) - k;
  return domain.hi - static_cast<double>(back) * elementWidth();
}

Interval EquidistantPartition::element(int k) const {
  const double start = node(k);
  return Interval{start, start + elementWidth()};
}

int EquidistantPartition::elementIndex(double x) const {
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
  return c;
}

}  // namespace tesmo
