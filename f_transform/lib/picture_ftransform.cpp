// The picture kernel (type code 0): its element arithmetic for the four
// instances, the direct and inverse table kernels that walk the picture tile
// by tile over the weights of a MatrixMask, the direct evaluation by formula
// for the shapes the tables miss, and the operations that choose between them.
#include "picture_ftransform.h"

#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

#include "numeric.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tesmo {

namespace {

using std::size_t;
using std::uint32_t;

// ---- Element arithmetic ----------------------------------------------------
// Int forms work modulo 2^32 in unsigned arithmetic (no signed overflow) and
// read the result as a signed 32-bit value.

int signedOf(uint32_t bits) {
  return bits <= 0x7fffffffu ? static_cast<int>(bits) : -static_cast<int>(~bits) - 1;
}

// Doubles go to int toward zero, saturated at the ends of the int range and 0
// for NaN, so that no double is out of range for the conversion.
using detail::saturatingInt;

double term(uint32_t w, double v) { return static_cast<double>(w) * v; }
int term(uint32_t w, int v) { return signedOf(w * static_cast<uint32_t>(v)); }

void add(double& f, double t) { f = f + t; }
void add(double& f, int t) { f = f + static_cast<double>(t); }
void add(int& f, double t) { f = saturatingInt(static_cast<double>(f) + t); }
void add(int& f, int t) { f = signedOf(static_cast<uint32_t>(f) + static_cast<uint32_t>(t)); }

void subtract(double& f, double t) { f = f - t; }
void subtract(double& f, int t) { f = f - static_cast<double>(t); }
void subtract(int& f, double t) { f = saturatingInt(static_cast<double>(f) - t); }
void subtract(int& f, int t) { f = signedOf(static_cast<uint32_t>(f) - static_cast<uint32_t>(t)); }

// Weighted sums of components: double in double, int modulo 2^32.
double plus(double a, double b) { return a + b; }
int plus(int a, int b) { return signedOf(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

void convert(double s, double& out) { out = s; }
void convert(double s, int& out) { out = saturatingInt(s); }
void convert(int s, double& out) { out = static_cast<double>(s); }
void convert(int s, int& out) { out = s; }

double quotient(double v, uint32_t d) { return divide(v, d); }
int quotient(int v, uint32_t d) {
  return saturatingInt(std::round(divide(static_cast<double>(v), d)));
}

// Divides by D. A power of two divides exactly by multiplying with its
// reciprocal, which is exact too, so the result is the same to the bit.
class SampleDivider {
 public:
  explicit SampleDivider(uint32_t d)
      : divisor(d),
        reciprocal(1.0 / static_cast<double>(d)),
        power(d != 0u && (d & (d - 1u)) == 0u) {}
  bool powerOfTwo() const { return power; }
  double divisorValue() const { return static_cast<double>(divisor); }
  double reciprocalValue() const { return reciprocal; }
  double exact(double v) const { return quotient(v, divisor); }
  int exact(int v) const { return quotient(v, divisor); }
  double scaled(double v) const { return v * reciprocal; }
  int scaled(int v) const { return saturatingInt(std::round(static_cast<double>(v) * reciprocal)); }

 private:
  uint32_t divisor;
  double reciprocal;
  bool power;
};

// Weights below 2^31 go through the signed conversion, which the processor
// does faster and in vectors; the value is the same.
template <bool Small>
double weighted(uint32_t w, double v) {
  return (Small ? static_cast<double>(static_cast<int>(w)) : static_cast<double>(w)) * v;
}
template <bool Small>
int weighted(uint32_t w, int v) {
  return term(w, v);
}

// Every entry of the tables is at most xStep*yStep.
bool weightsBelow2To31(uint32_t hx, uint32_t hy) {
  return static_cast<std::uint64_t>(hx) * hy <= 0x7fffffffu;
}

// ---- Direct kernel: the four-node addition over runs of tiles ---------------

// The four-node addition over `tiles` consecutive tiles along y of one tile
// row, each over its samples (i, j), i < iCount outer and j < jCount inner.
// `p` is the first sample of the first tile, `f` its own node; `line` is the
// line length of the picture, `row` that of the components. Each component
// keeps its own order of terms: holding it in a local, and handing the
// locals of the far column on to the next tile, changes nothing.
template <bool Small, class Sample, class Component>
void addTileRun(const Sample* p, size_t line, Component* f, size_t row,
                const uint32_t* const* weights, uint32_t ySpan, uint32_t tiles, uint32_t iCount,
                uint32_t jCount) {
  const uint32_t hy = ySpan - 1u;
  Component own = f[0], nextX = f[row];
  for (uint32_t k = 0; k < tiles; ++k) {
    Component nextY = f[k + 1], diagonal = f[row + k + 1];
    const Sample* q = p + size_t(k) * hy;
    for (uint32_t i = 0; i < iCount; ++i) {
      const Sample* r = q + i * line;
      const uint32_t* w0 = weights[0] + i * ySpan;
      const uint32_t* w1 = weights[1] + i * ySpan;
      const uint32_t* w2 = weights[2] + i * ySpan;
      const uint32_t* w3 = weights[3] + i * ySpan;
      for (uint32_t j = 0; j < jCount; ++j) {
        const Sample v = r[j];
        add(own, weighted<Small>(w0[j], v));
        add(nextY, weighted<Small>(w2[j], v));
        add(nextX, weighted<Small>(w1[j], v));
        add(diagonal, weighted<Small>(w3[j], v));
      }
    }
    f[k] = own;
    f[row + k] = nextX;
    own = nextY;
    nextX = diagonal;
  }
  f[tiles] = own;
  f[row + tiles] = nextX;
}

#if defined(__SSE2__)
// The same for double samples and components with weights below 2^31, in
// two-lane vectors. Two samples at a time are weighed with converted pairs
// of table entries; the pairs of accumulators (own and next along y, next
// along x and diagonal) then take the first sample's terms and then the
// second's. The lanes are separate components, so every component still
// takes its terms one at a time in the same order.
__m128d weightPairAt(const uint32_t* w) {
  return _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(w)));
}

__m128d weightPair(uint32_t a, uint32_t b) {
  return _mm_cvtepi32_pd(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(a)),
                                            _mm_cvtsi32_si128(static_cast<int>(b))));
}

template <>
void addTileRun<true, double, double>(const double* p, size_t line, double* f, size_t row,
                                      const uint32_t* const* weights, uint32_t ySpan,
                                      uint32_t tiles, uint32_t iCount, uint32_t jCount) {
  const uint32_t hy = ySpan - 1u;
  __m128d near = _mm_load_sd(f);
  __m128d far = _mm_load_sd(f + row);
  for (uint32_t k = 0; k < tiles; ++k) {
    near = _mm_loadh_pd(near, f + k + 1);
    far = _mm_loadh_pd(far, f + row + k + 1);
    const double* q = p + size_t(k) * hy;
    for (uint32_t i = 0; i < iCount; ++i) {
      const double* r = q + i * line;
      const uint32_t* w0 = weights[0] + i * ySpan;
      const uint32_t* w1 = weights[1] + i * ySpan;
      const uint32_t* w2 = weights[2] + i * ySpan;
      const uint32_t* w3 = weights[3] + i * ySpan;
      uint32_t j = 0;
      for (; j + 2 <= jCount; j += 2) {
        const __m128d v = _mm_loadu_pd(r + j);
        const __m128d t0 = _mm_mul_pd(weightPairAt(w0 + j), v);
        const __m128d t1 = _mm_mul_pd(weightPairAt(w1 + j), v);
        const __m128d t2 = _mm_mul_pd(weightPairAt(w2 + j), v);
        const __m128d t3 = _mm_mul_pd(weightPairAt(w3 + j), v);
        near = _mm_add_pd(near, _mm_unpacklo_pd(t0, t2));
        far = _mm_add_pd(far, _mm_unpacklo_pd(t1, t3));
        near = _mm_add_pd(near, _mm_unpackhi_pd(t0, t2));
        far = _mm_add_pd(far, _mm_unpackhi_pd(t1, t3));
      }
      if (j < jCount) {
        const __m128d v = _mm_set1_pd(r[j]);
        near = _mm_add_pd(near, _mm_mul_pd(weightPair(w0[j], w2[j]), v));
        far = _mm_add_pd(far, _mm_mul_pd(weightPair(w1[j], w3[j]), v));
      }
    }
    _mm_store_sd(f + k, near);
    _mm_store_sd(f + row + k, far);
    near = _mm_unpackhi_pd(near, near);
    far = _mm_unpackhi_pd(far, far);
  }
  _mm_store_sd(f + tiles, near);
  _mm_store_sd(f + row + tiles, far);
}
#endif

// ---- Inverse kernel: the tile rule over a block of one tile ----------------

template <bool Scaled, bool Small, class Sample, class Component>
void writeTileBlock(Sample* out, size_t line, const Component* f, size_t row, const uint32_t* a,
                    const uint32_t* b, const uint32_t* c, const uint32_t* e, uint32_t ySpan,
                    uint32_t iCount, uint32_t jCount, const SampleDivider& d) {
  const Component fOwn = f[0], fNextY = f[1], fNextX = f[row], fDiagonal = f[row + 1];
  for (uint32_t i = 0; i < iCount; ++i) {
    Sample* o = out + i * line;
    const uint32_t* ai = a + i * ySpan;
    const uint32_t* bi = b + i * ySpan;
    const uint32_t* ci = c + i * ySpan;
    const uint32_t* ei = e + i * ySpan;
    for (uint32_t j = 0; j < jCount; ++j) {
      const Component s =
          plus(plus(plus(weighted<Small>(ai[j], fOwn), weighted<Small>(bi[j], fNextY)),
                    weighted<Small>(ci[j], fNextX)),
               weighted<Small>(ei[j], fDiagonal));
      Sample v;
      convert(s, v);
      o[j] = Scaled ? d.scaled(v) : d.exact(v);
    }
  }
}

#if defined(__SSE2__)
// The same for double samples and components with weights below 2^31, two
// samples at a time; each lane forms its own sum in the order of the rule.
template <bool Scaled>
void writeTileBlockPairs(double* out, size_t line, const double* f, size_t row, const uint32_t* a,
                         const uint32_t* b, const uint32_t* c, const uint32_t* e, uint32_t ySpan,
                         uint32_t iCount, uint32_t jCount, const SampleDivider& d) {
  const __m128d fOwn = _mm_set1_pd(f[0]), fNextY = _mm_set1_pd(f[1]);
  const __m128d fNextX = _mm_set1_pd(f[row]), fDiagonal = _mm_set1_pd(f[row + 1]);
  const __m128d scale = _mm_set1_pd(d.reciprocalValue());
  const __m128d divisor = _mm_set1_pd(d.divisorValue());
  for (uint32_t i = 0; i < iCount; ++i) {
    double* o = out + i * line;
    const size_t n = size_t(i) * ySpan;
    uint32_t j = 0;
    for (; j + 2 <= jCount; j += 2) {
      __m128d s = _mm_mul_pd(weightPairAt(a + n + j), fOwn);
      s = _mm_add_pd(s, _mm_mul_pd(weightPairAt(b + n + j), fNextY));
      s = _mm_add_pd(s, _mm_mul_pd(weightPairAt(c + n + j), fNextX));
      s = _mm_add_pd(s, _mm_mul_pd(weightPairAt(e + n + j), fDiagonal));
      _mm_storeu_pd(o + j, Scaled ? _mm_mul_pd(s, scale) : _mm_div_pd(s, divisor));
    }
    for (; j < jCount; ++j) {
      const double s = ((weighted<true>(a[n + j], f[0]) + weighted<true>(b[n + j], f[1])) +
                        weighted<true>(c[n + j], f[row])) +
                       weighted<true>(e[n + j], f[row + 1]);
      o[j] = Scaled ? d.scaled(s) : d.exact(s);
    }
  }
}
#endif

template <class Sample, class Component>
void writeTileBlock(Sample* out, size_t line, const Component* f, size_t row,
                    const uint32_t* const* tables, uint32_t ySpan, uint32_t iCount, uint32_t jCount,
                    const SampleDivider& d) {
  // Tables in the order of the rule: own node, next along y, next along x,
  // diagonal.
  // The largest weight, xStep*yStep, is entry (0, 0) of table 0.
  const bool small = tables[0][0] <= 0x7fffffffu;
#if defined(__SSE2__)
  if constexpr (std::is_same_v<Sample, double> && std::is_same_v<Component, double>) {
    if (small && d.powerOfTwo()) {
      writeTileBlockPairs<true>(out, line, f, row, tables[0], tables[1], tables[2], tables[3],
                                ySpan, iCount, jCount, d);
      return;
    }
    if (small) {
      writeTileBlockPairs<false>(out, line, f, row, tables[0], tables[1], tables[2], tables[3],
                                 ySpan, iCount, jCount, d);
      return;
    }
  }
#endif
  if (d.powerOfTwo() && small) {
    writeTileBlock<true, true>(out, line, f, row, tables[0], tables[1], tables[2], tables[3], ySpan,
                               iCount, jCount, d);
  } else if (small) {
    writeTileBlock<false, true>(out, line, f, row, tables[0], tables[1], tables[2], tables[3],
                                ySpan, iCount, jCount, d);
  } else {
    writeTileBlock<false, false>(out, line, f, row, tables[0], tables[1], tables[2], tables[3],
                                 ySpan, iCount, jCount, d);
  }
}

// ---- Direct evaluation for shapes without tables ----------------------------

// The integer triangle of half-width `step` around `node`, over one axis.
struct Support {
  int64_t from;  // first position with non-zero weight inside the axis
  int64_t to;    // last such position
};

Support supportOf(int64_t node, int64_t step, int64_t count) {
  Support s{node - step + 1, node + step - 1};
  if (s.from < 0) s.from = 0;
  if (s.to > count - 1) s.to = count - 1;
  return s;
}

uint32_t triangle(int64_t position, int64_t node, int64_t step) {
  const int64_t distance = position > node ? position - node : node - position;
  return distance < step ? static_cast<uint32_t>(step - distance) : 0u;
}

// The two nodes (or one) whose triangles reach `position`, with weights.
struct Neighbours {
  uint32_t count;
  size_t node[2];
  uint32_t weight[2];
};

Neighbours neighboursOf(int64_t position, uint32_t nodes, int64_t step) {
  Neighbours n{};
  if (nodes < 2u) {
    n.count = 1;
    n.node[0] = 0;
    n.weight[0] = triangle(position, 0, step);
    return n;
  }
  int64_t own = position / step;
  if (own > static_cast<int64_t>(nodes) - 2) own = static_cast<int64_t>(nodes) - 2;
  n.count = 2;
  n.node[0] = static_cast<size_t>(own);
  n.node[1] = static_cast<size_t>(own + 1);
  n.weight[0] = triangle(position, own * step, step);
  n.weight[1] = triangle(position, (own + 1) * step, step);
  return n;
}

}  // namespace

// ---- Sizes, mask ------------------------------------------------------------

template <class Sample, class Component>
std::uint32_t PictureFTransform<Sample, Component>::componentsAlong(std::uint32_t count,
                                                                    std::uint32_t step) {
  assert(step >= 1u);
  if (count == 0u) return 0u;
  const double nodes = std::ceil(static_cast<double>(count - 1u) / static_cast<double>(step));
  return static_cast<std::uint32_t>(nodes + 1.0);
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::setSizes(std::uint32_t xCount_, std::uint32_t yCount_,
                                                    std::uint32_t xStep, std::uint32_t yStep) {
  assert(xStep >= 1u && yStep >= 1u);
  xCount = xCount_;
  yCount = yCount_;
  sampleCount = xCount * yCount;
  yComponents = componentsAlong(yCount, yStep);
  xComponents = componentsAlong(xCount, xStep);
  componentCount = xComponents * yComponents;
  xSpan = xStep + 1u;
  ySpan = yStep + 1u;
  spanArea = xSpan * ySpan;
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::createMask() {
  // On failure the new-expression releases the object and `mask` keeps its
  // value.
  mask = new MatrixMask(xSpan, ySpan, spanArea, xCount, yCount, sampleCount);
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::deleteMask() {
  if (mask != nullptr) {
    delete mask;
    mask = nullptr;
  }
}

template <class Sample, class Component>
bool PictureFTransform<Sample, Component>::tablesFit() const {
  // A step of 2^32 - 1 wraps its span to 0; tables must be addressable.
  // They are sized by the steps, so a step past the picture's end would make
  // each of them larger than the picture: the formula is cheaper then. Three
  // nodes along both axes keep every span inside the picture, so this only
  // moves inverses, whose two paths form each sample from the same four terms
  // in the same order and give the same bits.
  const std::uint64_t area = static_cast<std::uint64_t>(xSpan) * ySpan;
  return xSpan >= 2u && ySpan >= 2u && area <= std::numeric_limits<std::uint32_t>::max() &&
         area <= static_cast<std::uint64_t>(xCount) * yCount;
}

template <class Sample, class Component>
bool PictureFTransform<Sample, Component>::directKernelCovers() const {
  return xComponents >= 3u && yComponents >= 3u && tablesFit();
}

template <class Sample, class Component>
bool PictureFTransform<Sample, Component>::inverseKernelCovers() const {
  return xComponents >= 2u && yComponents >= 2u && tablesFit();
}

// ---- Direct kernel ------------------------------------------------------------

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::computeComponents() {
  const MatrixMask& m = *mask;
  const uint32_t hx = xSpan - 1u, hy = ySpan - 1u;
  const uint32_t kx = xComponents, ky = yComponents;
  const uint32_t lx = m.lastXSpan, ly = m.lastYSpan;
  const size_t line = yCount, row = ky;
  const uint32_t* const* t = m.tileWeights;
  const Sample* p = samples;
  Component* f = componentValues;
  auto sample = [&](size_t x, size_t y) { return p[x * line + y]; };
  auto component = [&](size_t tx, size_t uy) -> Component& { return f[tx * row + uy]; };
  const bool small = weightsBelow2To31(hx, hy);
  // A run of `tiles` tiles along y from tile (tx, uy).
  auto tiles = [&](size_t tx, size_t uy, uint32_t count, uint32_t iCount, uint32_t jCount) {
    if (count == 0) return;
    const Sample* first = p + tx * hx * line + uy * hy;
    Component* own = f + tx * row + uy;
    if (small) {
      addTileRun<true>(first, line, own, row, t, ySpan, count, iCount, jCount);
    } else {
      addTileRun<false>(first, line, own, row, t, ySpan, count, iCount, jCount);
    }
  };

  // 1. Clear.
  for (size_t k = 0; k < size_t(kx) * ky; ++k) f[k] = Component(0);
  // 2. Interior tiles.
  for (size_t tx = 0; tx + 3 <= kx; ++tx) tiles(tx, 0, ky - 2, hx, hy);
  // 3. Last tile row, up to the first column of the next tile.
  tiles(kx - 2, 0, ky - 2, lx, ySpan);
  // 4. Last tile column, up to the first row of the next tile.
  for (size_t tx = 0; tx + 3 <= kx; ++tx) tiles(tx, ky - 2, 1, xSpan, ly);
  // 5. Corner tile.
  tiles(kx - 2, ky - 2, 1, lx, ly);

  const bool finalRowOnNodes = lx == xSpan;
  const bool finalColumnOnNodes = ly == ySpan;
  const size_t xLast = xCount - 1u, yLast = yCount - 1u;
  auto w = [&](int k, size_t i, size_t j) { return t[k][i * ySpan + j]; };

  // 6. Final column, which the tiles gave no weight.
  if (finalColumnOnNodes) {
    for (size_t tx = 0; tx + 3 <= kx; ++tx) {
      for (size_t i = 0; i < hx; ++i) {
        add(component(tx, ky - 1), term(w(0, i, 0), sample(tx * hx + i, yLast)));
      }
    }
    const size_t inside = hx < lx ? hx : lx;
    for (size_t i = 0; i < inside; ++i) {
      add(component(kx - 2, ky - 1), term(w(0, i, 0), sample((kx - 2) * hx + i, yLast)));
    }
    for (size_t tx = 1; tx + 2 <= kx; ++tx) {
      for (size_t i = hx; i >= 1; --i) {
        add(component(tx, ky - 1), term(w(1, i, 0), sample((tx - 1) * hx + i, yLast)));
      }
    }
  }
  // 7. Final row.
  if (finalRowOnNodes) {
    for (size_t uy = 1; uy + 2 <= ky; ++uy) {
      for (size_t j = hy; j >= 1; --j) {
        add(component(kx - 1, uy), term(w(2, 0, j), sample(xLast, (uy - 1) * hy + j)));
      }
    }
    for (size_t uy = 0; uy + 3 <= ky; ++uy) {
      for (size_t j = 0; j < hy; ++j) {
        add(component(kx - 1, uy), term(w(0, 0, j), sample(xLast, uy * hy + j)));
      }
    }
    for (size_t j = 0; j < ly; ++j) {
      add(component(kx - 1, ky - 2), term(w(0, 0, j), sample(xLast, (ky - 2) * hy + j)));
    }
    for (size_t j = 0; j < ly; ++j) {
      add(component(kx - 1, ky - 1), term(w(0, 0, hy - j), sample(xLast, (ky - 2) * hy + j)));
    }
  }
  // 8. Last node from the final column.
  if (finalColumnOnNodes) {
    for (size_t mx = 0; mx < lx; ++mx) {
      add(component(kx - 1, ky - 1), term(w(0, hx - mx, 0), sample(xCount - lx + mx, yLast)));
    }
  }
  // 9. Steps 7 and 8 both counted the last sample.
  if (finalRowOnNodes && finalColumnOnNodes) {
    subtract(component(kx - 1, ky - 1), term(w(0, 0, 0), sample(xLast, yLast)));
  }
  // 10. Normalisation by the weight sum of each node's classes.
  auto classOf = [](size_t node, size_t nodes) -> int {
    if (node == 0) return 0;
    if (node == nodes - 1) return 3;
    if (node == nodes - 2) return 2;
    return 1;
  };
  for (size_t tx = 0; tx < kx; ++tx) {
    const int cx = classOf(tx, kx);
    for (size_t uy = 0; uy < ky; ++uy) {
      Component& c = component(tx, uy);
      c = quotient(c, m.regionSums[cx][classOf(uy, ky)]);
    }
  }
}

// ---- Inverse kernel -------------------------------------------------------------

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::computeInverse() {
  const MatrixMask& m = *mask;
  const uint32_t hx = xSpan - 1u, hy = ySpan - 1u;
  const uint32_t kx = xComponents, ky = yComponents;
  const uint32_t lx = m.lastXSpan, ly = m.lastYSpan;
  const size_t line = yCount, row = ky;
  const uint32_t* const* t = m.tileWeights;
  const uint32_t* const* u = m.fullWeights;
  const Component* f = componentValues;
  Sample* out = output;
  const SampleDivider d(t[0][0]);
  const uint32_t* tiles[4] = {t[0], t[2], t[1], t[3]};
  auto tile = [&](size_t tx, size_t uy, const uint32_t* const* tables, uint32_t iCount,
                  uint32_t jCount) {
    writeTileBlock(out + tx * hx * line + uy * hy, line, f + tx * row + uy, row, tables, ySpan,
                   iCount, jCount, d);
  };
  auto component = [&](size_t tx, size_t uy) { return f[tx * row + uy]; };
  auto w = [&](int k, size_t i, size_t j) { return t[k][i * ySpan + j]; };
  auto write = [&](size_t x, size_t y, Component s) {
    Sample v;
    convert(s, v);
    out[x * line + y] = d.exact(v);
  };

  // 1. Interior tiles, without their far row and column.
  for (size_t tx = 0; tx + 3 <= kx; ++tx) {
    for (size_t uy = 0; uy + 3 <= ky; ++uy) tile(tx, uy, tiles, hx, hy);
  }
  // 2. Last tile column; 3. last tile row.
  for (size_t tx = 0; tx + 3 <= kx; ++tx) tile(tx, ky - 2, tiles, hx, ly);
  for (size_t uy = 0; uy + 3 <= ky; ++uy) tile(kx - 2, uy, tiles, lx, hy);

  const bool finalRowOnNodes = lx == xSpan;
  const bool finalColumnOnNodes = ly == ySpan;
  // 4. Final column, over the zeros that pass 2 wrote there.
  if (finalColumnOnNodes) {
    for (size_t tx = 0; tx + 3 <= kx; ++tx) {
      for (size_t i = 0; i < hx; ++i) {
        write(tx * hx + i, yCount - 1u,
              plus(term(w(0, i, 0), component(tx, ky - 1)),
                   term(w(1, i, 0), component(tx + 1, ky - 1))));
      }
    }
  }
  // 5. Final row, over the zeros that pass 3 wrote there.
  if (finalRowOnNodes) {
    for (size_t uy = 0; uy + 3 <= ky; ++uy) {
      for (size_t j = 0; j < hy; ++j) {
        write(xCount - 1u, uy * hy + j,
              plus(term(w(0, 0, j), component(kx - 1, uy)),
                   term(w(2, 0, j), component(kx - 1, uy + 1))));
      }
    }
  }
  // 6. Corner tile: whole tables for the far edges that lie on nodes.
  const uint32_t* corner[4] = {t[0], finalColumnOnNodes ? u[2] : t[2],
                               finalRowOnNodes ? u[1] : t[1],
                               finalRowOnNodes || finalColumnOnNodes ? u[3] : t[3]};
  tile(kx - 2, ky - 2, corner, lx, ly);
}

// ---- Direct evaluation ------------------------------------------------------------

// Every component in storage order; its terms are the samples of the node's
// support in storage order (x outer, y inner), each added by the
// accumulation rule, and the divisor is the sum of their weights.
template <class Sample, class Component>
void PictureFTransform<Sample, Component>::directByFormula() {
  const int64_t hx = xSpan - 1u, hy = ySpan - 1u;
  const size_t line = yCount;
  Component* f = componentValues;
  for (uint32_t tx = 0; tx < xComponents; ++tx) {
    const int64_t xNode = tx * hx;
    const Support xs = supportOf(xNode, hx, xCount);
    for (uint32_t uy = 0; uy < yComponents; ++uy) {
      const int64_t yNode = uy * hy;
      const Support ys = supportOf(yNode, hy, yCount);
      Component c = Component(0);
      uint32_t weightSum = 0;
      for (int64_t x = xs.from; x <= xs.to; ++x) {
        const uint32_t wx = triangle(x, xNode, hx);
        const Sample* p = samples + size_t(x) * line;
        for (int64_t y = ys.from; y <= ys.to; ++y) {
          const uint32_t weight = wx * triangle(y, yNode, hy);
          weightSum += weight;
          add(c, term(weight, p[y]));
        }
      }
      *f++ = quotient(c, weightSum);
    }
  }
}

// Every sample in storage order, from the nodes of its tile in the order of
// the tile rule (own node, next along y, next along x, diagonal); an axis of
// one node contributes that node alone.
template <class Sample, class Component>
void PictureFTransform<Sample, Component>::inverseByFormula() {
  const int64_t hx = xSpan - 1u, hy = ySpan - 1u;
  const size_t row = yComponents;
  const uint32_t divisor = static_cast<uint32_t>(hx) * static_cast<uint32_t>(hy);
  Sample* out = output;
  for (uint32_t x = 0; x < xCount; ++x) {
    const Neighbours nx = neighboursOf(x, xComponents, hx);
    for (uint32_t y = 0; y < yCount; ++y) {
      const Neighbours ny = neighboursOf(y, yComponents, hy);
      Component s = Component(0);
      bool first = true;
      for (uint32_t a = 0; a < nx.count; ++a) {
        for (uint32_t b = 0; b < ny.count; ++b) {
          const Component t =
              term(nx.weight[a] * ny.weight[b], componentValues[nx.node[a] * row + ny.node[b]]);
          s = first ? t : plus(s, t);
          first = false;
        }
      }
      Sample v;
      convert(s, v);
      *out++ = quotient(v, divisor);
    }
  }
}

// ---- Operations -------------------------------------------------------------------

namespace {

// Deletes the running operation's mask on every way out.
template <class Kernel>
struct MaskScope {
  Kernel& kernel;
  ~MaskScope() { kernel.deleteMask(); }
};

}  // namespace

template <class Sample, class Component>
template <class Run>
void PictureFTransform<Sample, Component>::withMask(bool needed, Run run) {
  if (!needed) {
    run();
    return;
  }
  createMask();
  MaskScope<PictureFTransform> scope{*this};
  run();
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::runDirect() {
  if (directKernelCovers()) {
    computeComponents();
  } else {
    directByFormula();
  }
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::runInverse() {
  if (inverseKernelCovers()) {
    computeInverse();
  } else {
    inverseByFormula();
  }
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::direct(const Sample* samples_, std::uint32_t xCount_,
                                                  std::uint32_t yCount_,
                                                  Component* componentValues_, std::uint32_t xStep,
                                                  std::uint32_t yStep) {
  samples = samples_;
  componentValues = componentValues_;
  setSizes(xCount_, yCount_, xStep, yStep);
  if (xCount == 0u || yCount == 0u) return;
  withMask(directKernelCovers(), [this] { runDirect(); });
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::filter(const Sample* samples_, std::uint32_t xCount_,
                                                  std::uint32_t yCount_, std::uint32_t xStep,
                                                  std::uint32_t yStep, Sample* output_) {
  samples = samples_;
  setSizes(xCount_, yCount_, xStep, yStep);
  output = output_;
  if (xCount == 0u || yCount == 0u) return;
  // Sized from the 64-bit product: componentCount is kept modulo 2^32.
  std::unique_ptr<Component[]> temporary(
      new Component[static_cast<size_t>(xComponents) * yComponents]);
  componentValues = temporary.get();
  struct Forget {
    Component*& pointer;
    ~Forget() { pointer = nullptr; }
  } forget{componentValues};
  // One mask serves both kernels.
  withMask(directKernelCovers() || inverseKernelCovers(), [this] {
    runDirect();
    runInverse();
  });
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::inverse(Sample* output_, std::uint32_t xCount_,
                                                   std::uint32_t yCount_,
                                                   const Component* componentValues_,
                                                   std::uint32_t xStep, std::uint32_t yStep) {
  output = output_;
  // The kernels only read the components.
  componentValues = const_cast<Component*>(componentValues_);
  setSizes(xCount_, yCount_, xStep, yStep);
  if (xCount == 0u || yCount == 0u) return;
  withMask(inverseKernelCovers(), [this] { runInverse(); });
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::direct(const Sample* samples_, std::uint32_t length,
                                                  Component* componentValues_, std::uint32_t step) {
  direct(samples_, 1u, length, componentValues_, 1u, step);
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::filter(const Sample* samples_, std::uint32_t length,
                                                  std::uint32_t step, Sample* output_) {
  filter(samples_, 1u, length, 1u, step, output_);
}

template <class Sample, class Component>
void PictureFTransform<Sample, Component>::inverse(Sample* output_, std::uint32_t length,
                                                   const Component* componentValues_,
                                                   std::uint32_t step) {
  inverse(output_, 1u, length, componentValues_, 1u, step);
}

template class PictureFTransform<double, double>;
template class PictureFTransform<double, int>;
template class PictureFTransform<int, double>;
template class PictureFTransform<int, int>;

}  // namespace tesmo
