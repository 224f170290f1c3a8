/*
 * Turns fuzz bytes into doubles and back. A NumberDrawer takes its numbers from a ByteReader it
 * shares with its caller, so the order of draws decides which bytes each number gets; the seeded
 * kinds read eight bytes once in the constructor and none later. drawnBytes goes the other way,
 * writing fractions or raw bits that a drawer reads back as the same values. Equality is by bit
 * pattern, which keeps -0.0 apart from 0.0 and lets a NaN match itself.
 */
#include "fuzz_values.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>

namespace vbxfuzz {

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The index is the byte that stands for the value, so moving an entry changes what existing inputs
// mean.
const double kEdgeValues[] = {
    0.0,     -0.0,     1.0,      -1.0,          0.5,           -0.5,         2.0,
    3.0,     4.0,      5.0,      6.0,           -2.0,          -3.0,         0.25,
    0.75,    1.5,      2.5,      2.9,           3.2,           3.7,          3.999,
    0.999,   7.0,      10.0,     16.0,          31.0,          32.0,         33.0,
    63.0,    64.0,     65.0,     100.0,         1000.0,        65535.0,      65536.0,
    1e-300,  -1e-300,  1e300,    -1e300,        kNaN,          -kNaN,        kInf,
    -kInf,   2147483647.0, 2147483648.0, -2147483648.0, -2147483649.0, 4294967295.0, 4294967296.0,
    9007199254740992.0, 1e-3, 1e-6, 4.9406564584124654e-324, 1.7976931348623157e308, 1e10,
    -1e10,   0.1,      1.0 / 3.0, 8.0,          12.0,          0.125,        -0.25,
    1.25,    -6.0,
};
constexpr std::size_t kEdgeCount = std::size(kEdgeValues);
static_assert(kEdgeCount == 64, "the grid takes the other 192 bytes");

// Denominators of the decimal fractions: 0.7 = 7 / 10, 2.8 = 28 / 10,
// 1 / 3, 16.8 = 168 / 10, ...
const double kDenominators[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 20, 25, 100, 1000};

// splitmix64: a small generator whose whole state is one seed.
std::uint64_t nextRandom(std::uint64_t& state) {
  // The step is added before mixing, so a zero seed, as an exhausted reader gives, still yields
  // varying numbers. The unsigned sum and products may wrap.
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Lists the kinds whose draw() calls uniform(); one left out would start from state 0 whatever the
// input holds.
bool needsSeed(NumberKind kind) {
  return kind == NumberKind::Unit || kind == NumberKind::Ordinary || kind == NumberKind::Signed;
}

// Byte 0 gives -4 and byte 4 gives 0, so once the input has run out the nudge is four steps down,
// not none.
int signedNudge(std::uint8_t byte) { return static_cast<int>(byte % 9u) - 4; }

}  // namespace

unsigned ByteReader::next16() {
  // The high byte is read in a statement of its own because the operands of | have no fixed order
  // of evaluation.
  const unsigned high = next();
  return (high << 8) | next();
}

std::uint64_t ByteReader::next64() {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | next();
  return bits;
}

double ByteReader::value() { return valueOfByte(next()); }

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double valueOfByte(std::uint8_t byte) {
  if (byte < kEdgeCount) return kEdgeValues[byte];
  // Byte 64 gives -16, byte 128 gives 0 and byte 255 gives 31.75. A value such as 0 thus has two
  // bytes, and byteOfValue returns the lower.
  return -16.0 + 0.25 * static_cast<double>(byte - kEdgeCount);
}

int byteOfValue(double value) {
  for (int b = 0; b < 256; ++b)
    if (sameBits(valueOfByte(static_cast<std::uint8_t>(b)), value)) return b;
  return -1;
}

double nudged(double value, int ulps) {
  const double toward = ulps < 0 ? -kInf : kInf;
  for (int i = 0; i < std::abs(ulps); ++i) value = std::nextafter(value, toward);
  return value;
}

NumberDrawer::NumberDrawer(ByteReader& bytes, std::uint8_t kindByte, std::vector<double> bases)
    : bytes(bytes), kind(static_cast<NumberKind>(kindByte & 7u)), bases(std::move(bases)) {
  if (needsSeed(kind)) state = bytes.next64();
}

double NumberDrawer::uniform() {
  // 53 random bits over 2^53 - 1, so that 0 and 1 are both possible.
  return static_cast<double>(nextRandom(state) >> 11) / 9007199254740991.0;
}

double NumberDrawer::base(std::size_t index) const {
  if (bases.empty()) return 1.0;
  return bases[std::min(index, bases.size() - 1)];
}

double NumberDrawer::draw(std::size_t index) {
  switch (kind) {
    case NumberKind::Palette: return bytes.value();
    case NumberKind::Fraction: {
      const double p = bytes.next();
      return p / kDenominators[bytes.next() % std::size(kDenominators)];
    }
    case NumberKind::Bits: {
      const std::uint64_t bits = bytes.next64();
      double v;
      std::memcpy(&v, &bits, sizeof v);
      return v;
    }
    case NumberKind::Unit: return uniform();
    case NumberKind::Ordinary: return 0.1 + 9.9 * uniform();
    case NumberKind::Signed: return -100.0 + 200.0 * uniform();
    case NumberKind::Multiple: {
      const double k = bytes.next() % 16u;
      return nudged(base(index) * k, signedNudge(bytes.next()));
    }
    case NumberKind::Quotient: {
      // Adding 1 keeps the divisor between 1 and 256, never 0.
      const double k = 1 + bytes.next();
      return nudged(base(index) / k, signedNudge(bytes.next()));
    }
  }
  return 0.0;
}

namespace {

// p and the denominator's index of a fraction equal to v, bit for bit.
bool fractionOf(double v, std::uint8_t& p, std::uint8_t& q) {
  // Uses the same division as draw(), so a hit gives back the very same bits. -0.0 has no match,
  // since p is never negative, and goes out as raw bits.
  for (unsigned qi = 0; qi < std::size(kDenominators); ++qi)
    for (unsigned pi = 0; pi < 256; ++pi)
      if (sameBits(pi / kDenominators[qi], v)) {
        p = static_cast<std::uint8_t>(pi);
        q = static_cast<std::uint8_t>(qi);
        return true;
      }
  return false;
}

void putBits(std::vector<std::uint8_t>& bytes, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int shift = 56; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
}

}  // namespace

std::vector<std::uint8_t> drawnBytes(const std::vector<double>& values) {
  const bool constant =
      values.size() > 1 &&
      std::all_of(values.begin(), values.end(), [&](double v) { return sameBits(v, values[0]); });
  const std::size_t n = constant ? 1 : values.size();
  std::vector<std::uint8_t> fraction{static_cast<std::uint8_t>(NumberKind::Fraction)};
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t p, q;
    // Stopping here leaves the list short of 1 + 2 * n bytes, which the size test below takes to
    // mean that some value is no fraction.
    if (!fractionOf(values[i], p, q)) break;
    fraction.insert(fraction.end(), {p, q});
  }
  std::vector<std::uint8_t> bytes;
  if (fraction.size() == 1 + 2 * n) {
    bytes = fraction;
  } else {
    bytes.push_back(static_cast<std::uint8_t>(NumberKind::Bits));
    for (std::size_t i = 0; i < n; ++i) putBits(bytes, values[i]);
  }
  // For {0.5, 0.5} one fraction is stored, 1 / 2 as bytes 1, 1, 1, and the flag makes them 9, 1,
  // 1.
  if (constant) bytes[0] |= kConstantPattern;
  return bytes;
}

}  // namespace vbxfuzz
