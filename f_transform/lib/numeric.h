// Conversions and comparisons of doubles that the library needs in many
// places: to int without undefined behaviour, and by bits. Internal to the
// library.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace tesmo::detail {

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

}  // namespace tesmo::detail
