// The order in which terms reach a component fixes the rounding of double
// components and the truncations of int components. This test spells the
// kernels out step by step, one term at a time into the arrays, and expects
// the same bits from the library on random fractional data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "kernel_instances.h"
#include "picture_ftransform.h"

namespace {

using std::uint32_t;

// Element arithmetic for values well inside the int range.
double term(uint32_t w, double v) { return double(w) * v; }
// The product wraps modulo 2^32 in unsigned arithmetic before it turns signed, so an overflow
// wraps instead of being undefined.
int term(uint32_t w, int v) { return int(std::int32_t(w * uint32_t(v))); }
void add(double& f, double t) { f += t; }
void add(double& f, int t) { f += double(t); }
// Truncates after every single term, which makes an int component depend on the order of its
// terms: 1 plus 0.6 plus 0.6 stays 1, though the full sum 2.2 would truncate to 2.
void add(int& f, double t) { f = int(std::trunc(double(f) + t)); }
void add(int& f, int t) { f = int(std::int32_t(uint32_t(f) + uint32_t(t))); }
void subtract(double& f, double t) { f -= t; }
void subtract(int& f, double t) { f = int(std::trunc(double(f) - t)); }
void subtract(double& f, int t) { f -= double(t); }
void subtract(int& f, int t) { f = int(std::int32_t(uint32_t(f) - uint32_t(t))); }
double divided(double v, uint32_t d) { return v / double(d); }
// Halves round away from zero, so 7 over 2 gives 4 and -7 over 2 gives -4. Dividing in double also
// keeps a negative v from being converted to unsigned.
int divided(int v, uint32_t d) { return int(std::round(double(v) / double(d))); }
void convert(double s, double& v) { v = s; }
void convert(double s, int& v) { v = int(std::trunc(s)); }
void convert(int s, double& v) { v = double(s); }
void convert(int s, int& v) { v = s; }

// kx and ky count the nodes, the last of which may lie past the picture; lx and ly count the
// samples in the last tile. With step 3, 8 samples give nodes 0, 3, 6, 9 and lx = 2 (samples 6 and
// 7). 7 samples give nodes 0, 3, 6 and lx = 4, one more than the step, which happens only when the
// last sample sits on the last node.
struct Geometry {
  uint32_t xCount, yCount, hx, hy, kx, ky, lx, ly;
  Geometry(uint32_t x, uint32_t y, uint32_t sx, uint32_t sy)
      : xCount(x), yCount(y), hx(sx), hy(sy) {
    kx = (x - 1 + sx - 1) / sx + 1;
    ky = (y - 1 + sy - 1) / sy + 1;
    lx = (x - 1) % sx == 0 ? sx + 1 : (x - 1) % sx + 1;
    ly = (y - 1) % sy == 0 ? sy + 1 : (y - 1) % sy + 1;
  }
  // Tile weights; `whole` keeps the far edges that the tile tables zero.
  uint32_t w(int k, uint32_t i, uint32_t j, bool whole = false) const {
    // k picks the tile's corner: 0 is (t, u), 1 is (t+1, u), 2 is (t, u+1), 3 is (t+1, u+1). Needs
    // i <= hx and j <= hy, or the unsigned differences wrap. Inside a tile the four add up to
    // hx*hy: steps 3 and 2 at i = j = 1 give 2 + 1 + 2 + 1 = 6.
    switch (k) {
      case 0:
        return (hx - i) * (hy - j);
      case 1:
        return whole || i != hx ? i * (hy - j) : 0;
      case 2:
        return whole || j != hy ? (hx - i) * j : 0;
      default:
        return whole || (i != hx && j != hy) ? i * j : 0;
    }
  }
  // Weight sum of a node over the picture, by its triangles.
  uint32_t weightSum(uint32_t t, uint32_t u) const {
    uint32_t sx = 0, sy = 0;
    for (uint32_t x = 0; x < xCount; ++x) {
      const long d = std::labs(long(x) - long(t * hx));
      sx += d < long(hx) ? uint32_t(hx - d) : 0;
    }
    for (uint32_t y = 0; y < yCount; ++y) {
      const long d = std::labs(long(y) - long(u * hy));
      sy += d < long(hy) ? uint32_t(hy - d) : 0;
    }
    // Weights are products of one factor per axis, so their sum factors too. It is never 0,
    // because even a last node past the end is less than one step from the last sample.
    return sx * sy;
  }
};

// Needs at least two nodes along each axis, since kx - 2 and ky - 2 are unsigned. Tiles come
// first, then the samples lying on a last node, and the division last; reordering the passes
// changes the rounding.
template <class S, class C>
std::vector<C> directStepByStep(const Geometry& g, const std::vector<S>& p) {
  std::vector<C> f(std::size_t(g.kx) * g.ky, C(0));
  auto F = [&](uint32_t t, uint32_t u) -> C& { return f[t * g.ky + u]; };
  auto P = [&](uint32_t x, uint32_t y) { return p[x * g.yCount + y]; };
  auto fourNodes = [&](uint32_t t, uint32_t u, uint32_t i, uint32_t j) {
    const S v = P(t * g.hx + i, u * g.hy + j);
    add(F(t, u), term(g.w(0, i, j), v));
    add(F(t, u + 1), term(g.w(2, i, j), v));
    add(F(t + 1, u), term(g.w(1, i, j), v));
    add(F(t + 1, u + 1), term(g.w(3, i, j), v));
  };
  const uint32_t kx = g.kx, ky = g.ky, hx = g.hx, hy = g.hy, lx = g.lx, ly = g.ly;
  const uint32_t xl = g.xCount - 1, yl = g.yCount - 1;
  for (uint32_t t = 0; t + 3 <= kx; ++t)
    for (uint32_t u = 0; u + 3 <= ky; ++u)
      for (uint32_t i = 0; i < hx; ++i)
        for (uint32_t j = 0; j < hy; ++j) fourNodes(t, u, i, j);
  // At j = hy all four weights are 0, so the extra column adds nothing here; its samples count in
  // the next tile or in the edge passes below.
  for (uint32_t u = 0; u + 3 <= ky; ++u)
    for (uint32_t i = 0; i < lx; ++i)
      for (uint32_t j = 0; j <= hy; ++j) fourNodes(kx - 2, u, i, j);
  for (uint32_t t = 0; t + 3 <= kx; ++t)
    for (uint32_t i = 0; i <= hx; ++i)
      for (uint32_t j = 0; j < ly; ++j) fourNodes(t, ky - 2, i, j);
  for (uint32_t i = 0; i < lx; ++i)
    for (uint32_t j = 0; j < ly; ++j) fourNodes(kx - 2, ky - 2, i, j);
  const bool rowOnNodes = lx == hx + 1, columnOnNodes = ly == hy + 1;
  // Samples in the last column reach only the nodes at ky - 1, and the tile weights gave them 0.
  // Each node takes the samples from itself onward first, then those before it, walking backwards;
  // i = hx there is the node itself, already counted, and weighs 0.
  if (columnOnNodes) {
    for (uint32_t t = 0; t + 3 <= kx; ++t)
      for (uint32_t i = 0; i < hx; ++i) add(F(t, ky - 1), term(g.w(0, i, 0), P(t * hx + i, yl)));
    for (uint32_t i = 0; i < std::min(hx, lx); ++i)
      add(F(kx - 2, ky - 1), term(g.w(0, i, 0), P((kx - 2) * hx + i, yl)));
    for (uint32_t t = 1; t <= kx - 2; ++t)
      for (uint32_t i = hx; i >= 1; --i)
        add(F(t, ky - 1), term(g.w(1, i, 0), P((t - 1) * hx + i, yl)));
  }
  // Here the order is the opposite of the column's: samples before a node come first, nearest the
  // node first, then those from the node onward.
  if (rowOnNodes) {
    for (uint32_t u = 1; u <= ky - 2; ++u)
      for (uint32_t j = hy; j >= 1; --j)
        add(F(kx - 1, u), term(g.w(2, 0, j), P(xl, (u - 1) * hy + j)));
    for (uint32_t u = 0; u + 3 <= ky; ++u)
      for (uint32_t j = 0; j < hy; ++j) add(F(kx - 1, u), term(g.w(0, 0, j), P(xl, u * hy + j)));
    for (uint32_t j = 0; j < ly; ++j)
      add(F(kx - 1, ky - 2), term(g.w(0, 0, j), P(xl, (ky - 2) * hy + j)));
    // hy - j mirrors the falling weight into a rising one, hx*j, which peaks at the last node.
    for (uint32_t j = 0; j < ly; ++j)
      add(F(kx - 1, ky - 1), term(g.w(0, 0, hy - j), P(xl, (ky - 2) * hy + j)));
  }
  if (columnOnNodes) {
    for (uint32_t m = 0; m < lx; ++m)
      add(F(kx - 1, ky - 1), term(g.w(0, hx - m, 0), P(g.xCount - lx + m, yl)));
  }
  // With both ends on nodes, the row and column passes have each added the corner sample at full
  // weight hx*hy, so one copy comes off. Leaving out one addition instead could round or truncate
  // differently.
  if (rowOnNodes && columnOnNodes) subtract(F(kx - 1, ky - 1), term(g.w(0, 0, 0), P(xl, yl)));
  for (uint32_t t = 0; t < kx; ++t)
    for (uint32_t u = 0; u < ky; ++u) F(t, u) = divided(F(t, u), g.weightSum(t, u));
  return f;
}

template <class S, class C>
std::vector<S> inverseStepByStep(const Geometry& g, const std::vector<C>& f) {
  std::vector<S> out(std::size_t(g.xCount) * g.yCount);
  auto F = [&](uint32_t t, uint32_t u) { return f[t * g.ky + u]; };
  const uint32_t d = g.hx * g.hy;
  // The sum becomes a sample type before the division, which matters for int samples of double
  // components: 4.6 over 3 becomes 4 over 3 and gives 1, while dividing first would give 2.
  auto put = [&](uint32_t x, uint32_t y, C s) {
    S v;
    convert(s, v);
    out[x * g.yCount + y] = divided(v, d);
  };
  // The sum starts from the first term, in the order (t, u), (t, u+1), (t+1, u), (t+1, u+1).
  // wholeY and wholeX keep the weights at j = hy and i = hx, without which a sample there would
  // come out 0.
  auto tileRule = [&](uint32_t t, uint32_t u, uint32_t i, uint32_t j, bool wholeY, bool wholeX) {
    C s = term(g.w(0, i, j), F(t, u));
    s = s + term(g.w(2, i, j, wholeY), F(t, u + 1));
    s = s + term(g.w(1, i, j, wholeX), F(t + 1, u));
    s = s + term(g.w(3, i, j, wholeX || wholeY), F(t + 1, u + 1));
    put(t * g.hx + i, u * g.hy + j, s);
  };
  const uint32_t kx = g.kx, ky = g.ky, hx = g.hx, hy = g.hy, lx = g.lx, ly = g.ly;
  for (uint32_t t = 0; t + 3 <= kx; ++t)
    for (uint32_t u = 0; u + 3 <= ky; ++u)
      for (uint32_t i = 0; i < hx; ++i)
        for (uint32_t j = 0; j < hy; ++j) tileRule(t, u, i, j, false, false);
  // When ly is hy + 1, the last j writes zeros into the last column, so the columnOnNodes pass
  // must run later to overwrite them. The next loop and rowOnNodes pair up the same way.
  for (uint32_t t = 0; t + 3 <= kx; ++t)
    for (uint32_t i = 0; i < hx; ++i)
      for (uint32_t j = 0; j < ly; ++j) tileRule(t, ky - 2, i, j, false, false);
  for (uint32_t u = 0; u + 3 <= ky; ++u)
    for (uint32_t i = 0; i < lx; ++i)
      for (uint32_t j = 0; j < hy; ++j) tileRule(kx - 2, u, i, j, false, false);
  const bool rowOnNodes = lx == hx + 1, columnOnNodes = ly == hy + 1;
  if (columnOnNodes) {
    for (uint32_t t = 0; t + 3 <= kx; ++t)
      for (uint32_t i = 0; i < hx; ++i)
        put(t * hx + i, g.yCount - 1,
            term(g.w(0, i, 0), F(t, ky - 1)) + term(g.w(1, i, 0), F(t + 1, ky - 1)));
  }
  if (rowOnNodes) {
    for (uint32_t u = 0; u + 3 <= ky; ++u)
      for (uint32_t j = 0; j < hy; ++j)
        put(g.xCount - 1, u * hy + j,
            term(g.w(0, 0, j), F(kx - 1, u)) + term(g.w(2, 0, j), F(kx - 1, u + 1)));
  }
  // Only this tile passes the whole flags, as no later pass rewrites its far edges.
  for (uint32_t i = 0; i < lx; ++i)
    for (uint32_t j = 0; j < ly; ++j) tileRule(kx - 2, ky - 2, i, j, columnOnNodes, rowOnNodes);
  return out;
}

template <class T>
std::vector<T> fractional(std::mt19937& rng, std::size_t n) {
  std::uniform_real_distribution<double> value(-50.0, 50.0);
  std::vector<T> v(n);
  for (auto& e : v) e = T(value(rng));
  return v;
}

template <class S, class C>
void expectSameBitsAsStepByStep(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<uint32_t> extent(1, 40), step(1, 9);
  // Counts the comparisons made, so that the test can't pass merely because few shapes had enough
  // nodes.
  int directRuns = 0, inverseRuns = 0;
  for (int n = 0; n < 3000; ++n) {
    const uint32_t xStep = step(rng), yStep = step(rng);
    const uint32_t xCount = extent(rng), yCount = extent(rng);
    const Geometry g(xCount, yCount, xStep, yStep);
    SCOPED_TRACE(testing::Message()
                 << xCount << "x" << yCount << " steps " << xStep << "/" << yStep);
    tesmo::PictureFTransform<S, C> kernel;
    if (g.kx >= 3 && g.ky >= 3) {
      const auto p = fractional<S>(rng, std::size_t(xCount) * yCount);
      std::vector<C> c(std::size_t(g.kx) * g.ky);
      kernel.direct(p.data(), xCount, yCount, c.data(), xStep, yStep);
      // The parentheses keep the comma between the template arguments from splitting the macro's
      // arguments. A mismatch returns at once, leaving the remaining shapes untried.
      ASSERT_EQ(c, (directStepByStep<S, C>(g, p)));
      ++directRuns;
    }
    if (g.kx >= 2 && g.ky >= 2) {
      const auto f = fractional<C>(rng, std::size_t(g.kx) * g.ky);
      std::vector<S> out(std::size_t(xCount) * yCount);
      kernel.inverse(out.data(), xCount, yCount, f.data(), xStep, yStep);
      ASSERT_EQ(out, (inverseStepByStep<S, C>(g, f)));
      ++inverseRuns;
    }
  }
  EXPECT_GT(directRuns, 500);
  EXPECT_GT(inverseRuns, 1000);
}

template <class Instance>
class PictureKernelOrderTest : public ::testing::Test {};

TYPED_TEST_SUITE(PictureKernelOrderTest, kernel_instances::All, kernel_instances::Names);

TYPED_TEST(PictureKernelOrderTest, SameBitsAsStepByStep) {
  expectSameBitsAsStepByStep<typename TypeParam::Sample, typename TypeParam::Component>(
      20 + TypeParam::number);
}

}  // namespace
