// Prints one line per library call of a fixed pseudo-random set: the call,
// whether it meets one of the rounding cases at element ends, and a hash of
// the bits of its output. Two builds of the library are compared by diffing
// their dumps: a change of the engine that should keep results shows no
// changed hash outside the calls that it is meant to change.
//
//   cmake --build build --target result_hashes && build/tools/result_hashes > dump.txt
//
// The rounding cases are recognised here by evaluating the partition's
// placement rule and the basic functions' formulas as first written, so the
// classification does not depend on the library under test.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "libftransform.h"

namespace {

std::uint64_t hashBits(const std::vector<double>& values) {
  std::uint64_t h = 1469598103934665603ull;
  for (double v : values) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
  }
  return h;
}

// The element of position x as first written (nodes from 0, width h).
long long firstElementRule(double x, double hi, double h) {
  long long c = static_cast<long long>(std::floor(x / h));
  if (c * h >= x && 0.0 < x && x <= hi) c -= 1;
  return c;
}

// Which rounding case one axis of `length` samples meets: 1 a position
// outside the computed ends of its element (triangles), 2 a position placed
// past the last element, 3 a rising trapezoid slope whose degree rounds to 0
// before the plateau, 4 a position on a node whose triangle does not get 1.
// 0 when none; the first case met counts.
int axisCase(unsigned length, double h, double w, int typeCode) {
  const double hi = static_cast<double>(length - 1u);
  const long long elements = static_cast<long long>(std::ceil(hi / h));
  const bool triangles = typeCode == 0 || typeCode == 3;
  const long long m = triangles ? 0 : static_cast<long long>(std::ceil(w / h));
  for (unsigned i = 0; i < length; ++i) {
    const double x = i;
    const long long c = firstElementRule(x, hi, h);
    if (elements >= 1 && c >= elements) return 2;
    const double lo = c * h;
    const double end = lo + h;
    if (triangles) {
      if (x > end || x < lo) return 1;
      if (x == (c + 1) * h && (x - lo) / (end - lo) != 1.0) return 4;
      continue;
    }
    for (long long k = c + 1; k < c + m; ++k) {
      const double plateauEnd = (k - m) * h + h;
      const double t = (x - plateauEnd) / w;
      if (t >= 1.0) return 3;
    }
  }
  return 0;
}

struct Call {
  int entry;  // 0 direct, 1 filter, 2 inverse
  int typeCode;
  unsigned rows;
  unsigned columns;
  double h[2];
  double l[2];
};

double drawWidth(std::mt19937_64& rng, bool pictureKernel) {
  std::uniform_int_distribution<int> kind(0, 5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  if (pictureKernel) return 1 + static_cast<int>(unit(rng) * 12);
  switch (kind(rng)) {
    case 0: return 1 + static_cast<int>(unit(rng) * 12);          // whole
    case 1: return (1 + static_cast<int>(unit(rng) * 99)) / 10.0;  // 0.1 .. 9.9
    case 2: return (10 + static_cast<int>(unit(rng) * 990)) / 100.0;
    case 3: return 1.0 / (2 + static_cast<int>(unit(rng) * 5));    // 1/2 .. 1/6
    case 4: return 0.3 + unit(rng) * 9.7;                          // any fraction
    default: return (1 + static_cast<int>(unit(rng) * 30)) * 0.7 / 3.0;
  }
}

double drawLateral(std::mt19937_64& rng, double h) {
  std::uniform_int_distribution<int> kind(0, 4);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  switch (kind(rng)) {
    case 0: return 0.0;
    case 1: return h * (1 + static_cast<int>(unit(rng) * 4));  // whole ratio, rounded
    case 2: return (1 + static_cast<int>(unit(rng) * 99)) / 10.0;
    case 3: return (1 + static_cast<int>(unit(rng) * 5)) * 0.7;
    default: return unit(rng) * 8.0;
  }
}

Call drawCall(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> entry(0, 2), type(0, 3), shape(0, 2);
  Call c{};
  c.entry = entry(rng);
  c.typeCode = type(rng);
  const int s = shape(rng);
  std::uniform_int_distribution<unsigned> longSide(1, 300), side(2, 40);
  if (s == 0) { c.rows = 1; c.columns = longSide(rng); }
  else if (s == 1) { c.rows = longSide(rng); c.columns = 1; }
  else { c.rows = side(rng); c.columns = side(rng); }
  const bool picture = c.rows > 1 && c.columns > 1;
  const bool kernel = picture && c.typeCode == 0;
  for (int a = 0; a < 2; ++a) {
    c.h[a] = drawWidth(rng, kernel);
    c.l[a] = (c.typeCode == 1 || c.typeCode == 2) ? drawLateral(rng, c.h[a]) : 0.0;
  }
  return c;
}

bool isVector(const Call& c) { return c.rows == 1 || c.columns == 1; }

int callCase(const Call& c) {
  if (isVector(c)) return axisCase(std::max(c.rows, c.columns), c.h[0], c.l[0], c.typeCode);
  if (c.typeCode == 0) return 0;  // the picture kernel has integer node distances
  const int x = axisCase(c.columns, c.h[0], c.l[0], c.typeCode);
  return x != 0 ? x : axisCase(c.rows, c.h[1], c.l[1], c.typeCode);
}

// A component count the library can hold for this call, or 0.
long long componentCount(const Call& c) {
  const bool kernel = !isVector(c) && c.typeCode == 0;
  auto count = [&](unsigned n, double h, double l) -> long long {
    if (kernel) h = std::trunc(h);
    return tesmo::countComponents(n, h, l, c.typeCode == 0 ? 3 : c.typeCode);
  };
  if (isVector(c)) return count(std::max(c.rows, c.columns), c.h[0], c.l[0]);
  return count(c.columns, c.h[0], c.l[0]) * count(c.rows, c.h[1], c.l[1]);
}

std::vector<double> drawSamples(std::mt19937_64& rng, std::size_t n) {
  std::uniform_int_distribution<int> kind(0, 4);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int k = kind(rng);
  std::vector<double> v(n);
  const double constant = unit(rng);
  for (double& x : v) {
    if (k == 0) x = constant;
    else if (k == 1) x = unit(rng) * 4.0 - 2.0;
    else x = unit(rng);
  }
  return v;
}

std::vector<double> run(const Call& c, std::mt19937_64& rng) {
  const unsigned n = c.rows * c.columns;
  const long long k = componentCount(c);
  const bool vec = isVector(c);
  const unsigned length = std::max(c.rows, c.columns);
  const bool lateral = c.typeCode == 1 || c.typeCode == 2;
  if (c.entry == 2) {
    std::vector<double> components = drawSamples(rng, static_cast<std::size_t>(k));
    std::vector<double> out(n);
    if (vec) tesmo::inverseVector(out.data(), length, c.h[0], c.l[0], c.typeCode, components.data());
    else tesmo::inversePicture(out.data(), c.rows, c.columns, c.h, lateral ? c.l : nullptr,
                               c.typeCode, components.data());
    return out;
  }
  const std::vector<double> samples = drawSamples(rng, n);
  std::vector<double> out(c.entry == 0 ? static_cast<std::size_t>(k) : n);
  if (c.entry == 0) {
    if (vec) tesmo::directVector(samples.data(), length, c.h[0], c.l[0], c.typeCode, out.data());
    else tesmo::directPicture(samples.data(), c.rows, c.columns, c.h, lateral ? c.l : nullptr,
                              c.typeCode, out.data());
  } else {
    if (vec) tesmo::filterVector(samples.data(), length, c.h[0], c.l[0], c.typeCode, out.data());
    else tesmo::filterPicture(samples.data(), c.rows, c.columns, c.h, lateral ? c.l : nullptr,
                              c.typeCode, out.data());
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 200000;
  std::mt19937_64 rng(20261227);
  for (long i = 0; i < calls; ++i) {
    const Call c = drawCall(rng);
    const long long k = componentCount(c);
    // One sample with lateral width 0 has no basic function; the plug-ins refuse it.
    if (k < 1) {
      std::printf("%ld skip\n", i);
      continue;
    }
    const int hit = callCase(c);
    const std::vector<double> out = run(c, rng);
    std::printf("%ld e%d t%d %ux%u h=%a,%a l=%a,%a case%d %016" PRIx64 "\n", i, c.entry,
                c.typeCode, c.rows, c.columns, c.h[0], c.h[1], c.l[0], c.l[1], hit,
                hashBits(out));
  }
  return 0;
}
