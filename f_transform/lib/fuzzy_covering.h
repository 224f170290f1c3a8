// Fuzzy covers (edge shapes) and fuzzy coverings: the basic functions of one
// axis of an F-transform, built on an equidistant partition.
#pragma once

#include <cstdint>

#include "counted_ptr.h"
#include "exact_type.h"
#include "numeric.h"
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
  // Where x lies on the interval; `ratio` is meaningful only inside it.
  struct Edge {
    bool inside;
    double ratio;
  };
  static Edge edgeAt(const Interval& iv, double x) {
    if (iv.lo <= x && x <= iv.hi) return Edge{true, (x - iv.lo) / (iv.hi - iv.lo)};
    return Edge{false, 0.0};
  }
  static double risingOf(const Edge& e) { return e.inside ? e.ratio : 0.0; }
  static double fallingOf(const Edge& e) { return e.inside ? 1.0 - e.ratio : 0.0; }

  double rising(const Interval& iv, double x) const override { return risingOf(edgeAt(iv, x)); }
  double falling(const Interval& iv, double x) const override { return fallingOf(edgeAt(iv, x)); }
  const char* name() const override { return "triangular"; }
};

class FuzzyCovering {
 public:
  explicit FuzzyCovering(const refptr::CountedPtr<Partition>& partition) : partition(partition) {}
  virtual ~FuzzyCovering() { partition.unref(); }
  virtual int count() const = 0;
  virtual double membership(const int& k, double x) const = 0;
  virtual double distanceFromNode(const int& k, double x) const;
  // The walk over the functions of position x visits every one from the
  // first (that of x's element) up to this one whatever its degree; past it
  // the walk ends at the first degree of exactly 0. By default that is the
  // first function alone.
  virtual int visitedThrough(double x) const { return partition->elementIndex(x); }

  refptr::CountedPtr<Partition> partition;

 protected:
  // k - c in 64 bits, so that indices near the int limits cannot overflow.
  static std::int64_t offset(int k, int c) { return static_cast<std::int64_t>(k) - c; }
};

// Triangles: basic function k rises over element k-1 and falls over element k,
// with its peak on node k (standard algebra).
class ThreeNodeCovering final : public FuzzyCovering {
 public:
  // One position x on the library's own partition and cover, found once:
  // membership(k) is membership(k, x) for any k.
  class Position {
   public:
    Position(int element, const FuzzyTriangCover::Edge& edge) : element(element), edge(edge) {}
    // The partition element of x, where the walk starts.
    int elementIndex() const { return element; }
    int visitedThrough() const { return element; }
    double membership(int k) const {
      return degreeAt(
          k, element, [this] { return FuzzyTriangCover::fallingOf(edge); },
          [this] { return FuzzyTriangCover::risingOf(edge); });
    }

   private:
    int element;
    FuzzyTriangCover::Edge edge;
  };

  ThreeNodeCovering(const refptr::CountedPtr<Partition>& partition,
                    const refptr::CountedPtr<FuzzyCover>& cover)
      : FuzzyCovering(partition), cover(cover) {}
  ~ThreeNodeCovering() override { cover.unref(); }
  int count() const override {
    if (const EquidistantPartition* p = detail::exactly<EquidistantPartition>(partition.get()))
      return countOver(*p);
    return countOver(*partition);
  }
  double membership(const int& k, double x) const override;

  // Whether positionOf may be used: the partition and the cover are exactly
  // the library's own classes.
  bool knownParts() const {
    return detail::exactly<EquidistantPartition>(partition.get()) != nullptr &&
           detail::exactly<FuzzyTriangCover>(cover.get()) != nullptr;
  }
  // Requires knownParts().
  Position positionOf(double x) const {
    const auto& p = static_cast<const EquidistantPartition&>(*partition.get());
    const int c = p.elementIndex(x);
    const Interval iv = p.element(c);
    return Position(c, triangEdge(iv, placeInElement(p, c, iv, x)));
  }

  // x as a position of its element c, whose ends node(c) and node(c) + h are
  // rounded: a position that rounding leaves just outside them, or on the
  // next node short of the element's computed end, is taken at the end it
  // belongs to. So the two degrees of every position sum to 1 and a node's
  // own function gets 1 there.
  template <class P>
  static double placeInElement(const P& p, int c, const Interval& iv, double x) {
    if (x < iv.lo) return iv.lo;
    if (x > iv.hi) return iv.hi;
    if (c != std::numeric_limits<int>::max() && x >= p.node(c + 1)) return iv.hi;
    return x;
  }
  int knownCount() const { return countOver(static_cast<const EquidistantPartition&>(*partition.get())); }
  // The count over `elements` partition elements, one function per node, in
  // 64 bits; count() gives it saturated to int.
  static std::int64_t countFor(std::int64_t elements) { return elements + 1; }

  refptr::CountedPtr<FuzzyCover> cover;

 private:
  template <class P>
  static int countOver(const P& p) {
    return detail::saturatingInt(countFor(p.elementCount()));
  }
  // Basic function k at a position of element c: the falling edge for c's
  // own function, the rising edge for the next one, 0 for any other. Each
  // edge is asked for only by the function that takes it. The one formula of
  // both ways to the degree, over the library's own parts (Position) and over
  // any (membership).
  template <class Falling, class Rising>
  static double degreeAt(int k, int c, Falling falling, Rising rising) {
    const std::int64_t shift = offset(k, c);
    if (shift == 0) return falling();
    if (shift == 1) return rising();
    return 0.0;
  }
  // The triangle edge of the last element and position asked about: both
  // functions of an element, and a whole column of a picture, ask again.
  const FuzzyTriangCover::Edge& triangEdge(const Interval& iv, double x) const {
    if (!(detail::sameBits(x, edgeKey.x) && detail::sameBits(iv.lo, edgeKey.lo) &&
          detail::sameBits(iv.hi, edgeKey.hi))) {
      lastEdge = FuzzyTriangCover::edgeAt(iv, x);
      edgeKey = EdgeKey{x, iv.lo, iv.hi};
    }
    return lastEdge;
  }
  struct EdgeKey {
    double x;
    double lo;
    double hi;
  };
  mutable EdgeKey edgeKey{0.0, 0.0, 1.0};
  mutable FuzzyTriangCover::Edge lastEdge = FuzzyTriangCover::edgeAt(Interval{0.0, 1.0}, 0.0);
};

// Trapezoids: basic function K is 1 on its plateau element K - m and has
// linear slopes of width w on both sides, m = ceil(w / h) (Lukasiewicz algebra).
class TrapezoidCovering final : public FuzzyCovering {
 public:
  // One position x on the library's own partition, found once:
  // membership(K) is membership(K, x) for any K.
  class Position {
   public:
    Position(const EquidistantPartition& partition, int element, double x, double w, int m)
        : partition(partition), element(element), x(x), w(w), m(m) {}
    int elementIndex() const { return element; }
    int visitedThrough() const { return plateauFunction(element, m); }
    double membership(int k) const { return degreeAt(partition, k, element, x, w, m); }

   private:
    const EquidistantPartition& partition;
    int element;
    double x;
    double w;
    int m;
  };

  // Takes sole ownership of the partition.
  TrapezoidCovering(EquidistantPartition* partition, double w);
  int count() const override {
    if (const EquidistantPartition* p = detail::exactly<EquidistantPartition>(partition.get()))
      return countOver(*p);
    return countOver(*partition);
  }
  double membership(const int& k, double x) const override;
  int visitedThrough(double x) const override {
    return plateauFunction(partition->elementIndex(x), lateralSteps);
  }

  bool knownParts() const { return detail::exactly<EquidistantPartition>(partition.get()) != nullptr; }
  // Requires knownParts().
  Position positionOf(double x) const {
    const auto& p = static_cast<const EquidistantPartition&>(*partition.get());
    return Position(p, p.elementIndex(x), x, lateralWidth, lateralSteps);
  }
  int knownCount() const { return countOver(static_cast<const EquidistantPartition&>(*partition.get())); }
  // The count over `elements` partition elements with slopes `lateralSteps`
  // elements wide, in 64 bits; count() gives it saturated to int.
  static std::int64_t countFor(std::int64_t elements, std::int64_t lateralSteps) {
    return elements + 2 * lateralSteps;
  }

  double lateralWidth;
  double lateralRatio;
  int lateralSteps;

 private:
  // The function whose plateau is element c. The degrees of the functions
  // from c's own up to it rise toward 1 and are all above 0 but perhaps the
  // first; rounded, one of them can still come out as exactly 0 (a position
  // on a node with w / h just above a whole number), which must not end the
  // walk before the plateau.
  static int plateauFunction(int c, int m) {
    return detail::saturatingInt(static_cast<std::int64_t>(c) + m);
  }
  template <class P>
  int countOver(const P& p) const {
    return detail::saturatingInt(countFor(p.elementCount(), lateralSteps));
  }
  // Basic function k at position x of element c over partition p, for slopes
  // of width w, m elements wide: 1 on its plateau, else its slope's degree.
  // The one formula of both ways to the degree, over the library's own
  // partition (Position) and over any (membership).
  template <class P>
  static double degreeAt(const P& p, int k, int c, double x, double w, int m) {
    const std::int64_t plateauShift = offset(k, c) - m;  // K - (c + m)
    if (plateauShift == 0) return 1.0;
    const Interval plateau = p.element(detail::saturatingInt(static_cast<std::int64_t>(k) - m));
    return slope(plateauShift, plateau, x, w);
  }
  // The degree on a slope: plateauShift > 0 puts x left of the plateau
  // (rising slope), < 0 right of it (falling slope).
  static double slope(std::int64_t plateauShift, const Interval& plateau, double x, double w) {
    if (plateauShift > 0) {
      const double t = (x - (plateau.lo - w)) / w;
      if (!(t > 0.0)) return 0.0;
      return t < 1.0 ? t : 1.0;
    }
    const double t = (x - plateau.hi) / w;
    if (!(t > 0.0)) return 1.0;
    return t < 1.0 ? 1.0 - t : 0.0;
  }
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
