// Bytes to numbers, shared by both fuzz targets: a reader that yields 0 once
// the input runs out, the palette of edge values, and a drawer that turns a
// kind byte into doubles of many sorts: palette values, decimal fractions,
// any bit pattern, uniform fractions in ordinary ranges, and multiples or
// quotients of given base values nudged by a few units in the last place
// (so that ratios such as L / H or (n - 1) / h fall on or next to whole
// numbers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vbxfuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}
  std::uint8_t next() { return position < size ? data[position++] : 0; }
  // Two bytes, high first.
  unsigned next16();
  std::uint64_t next64();
  // The palette value of the next byte.
  double value();

 private:
  const std::uint8_t* data;
  std::size_t size;
  std::size_t position = 0;
};

// The value a value byte stands for: the edge values first (0, negative,
// fractions, 0.5, whole numbers, 1e-300, 1e300, NaN, the infinities, 2^31,
// 2^32, ...), then a grid of quarters from -16 to 31.75.
double valueOfByte(std::uint8_t byte);
// The byte for a value, or -1 when no byte stands for it.
int byteOfValue(double value);

bool sameBits(double a, double b);

// The kinds of number a drawer gives (the low three bits of its kind byte).
enum class NumberKind : std::uint8_t {
  Palette = 0,     // one byte each, valueOfByte
  Fraction = 1,    // p / q: a byte p, and q from a table of small denominators
  Bits = 2,        // eight bytes each, any bit pattern
  Unit = 3,        // uniform in [0, 1] (seeded once from eight bytes)
  Ordinary = 4,    // uniform in [0.1, 10]
  Signed = 5,      // uniform in [-100, 100]
  Multiple = 6,    // base * k, k = 0 .. 15, then nudged by -4 .. 4 ulps
  Quotient = 7,    // base / k, k = 1 .. 256, then nudged by -4 .. 4 ulps
};

class NumberDrawer {
 public:
  // `bases` serve the multiples and quotients: element i takes bases[i]
  // (the last one past the end; 1 when there are none).
  NumberDrawer(ByteReader& bytes, std::uint8_t kindByte, std::vector<double> bases);
  double draw(std::size_t index);

 private:
  double uniform();
  double base(std::size_t index) const;

  ByteReader& bytes;
  NumberKind kind;
  std::vector<double> bases;
  std::uint64_t state = 0;
};

// A double nudged by `ulps` units in the last place (negative: downwards).
double nudged(double value, int ulps);

// A kind byte (with the constant pattern 0x08 when all values are the same)
// and the bytes after it that make a drawer give exactly `values`: fractions
// where every value is one, else the bits of each double.
std::vector<std::uint8_t> drawnBytes(const std::vector<double>& values);
constexpr std::uint8_t kConstantPattern = 0x08;

}  // namespace vbxfuzz
