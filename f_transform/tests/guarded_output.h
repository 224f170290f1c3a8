// An output array for a library call, with guard doubles before and after
// it and its elements filled with a canary, so that a write outside the
// array and an element left unwritten both show. Guards and canary are
// signalling NaNs that no arithmetic yields, compared by their bits. Used
// by the library's tests and by the library's fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class GuardedOutput {
 public:
  explicit GuardedOutput(std::size_t n) : storage(n + 2 * kGuards, bitsOf(kGuardBits)), n(n) {
    for (std::size_t i = 0; i < n; ++i) storage[kGuards + i] = bitsOf(kCanaryBits);
  }

  double* data() { return storage.data() + kGuards; }
  const double* data() const { return storage.data() + kGuards; }
  std::vector<double> values() const {
    return std::vector<double>(storage.begin() + kGuards, storage.begin() + kGuards + n);
  }

  bool guardsIntact() const {
    for (std::size_t i = 0; i < kGuards; ++i)
      if (!holds(storage[i], kGuardBits) || !holds(storage[kGuards + n + i], kGuardBits))
        return false;
    return true;
  }

  // Empty when the guards are intact and every element was written.
  std::string damage() const {
    for (std::size_t i = 0; i < kGuards; ++i) {
      if (!holds(storage[i], kGuardBits)) return "written before the output";
      if (!holds(storage[kGuards + n + i], kGuardBits)) return "written past the output's end";
    }
    for (std::size_t i = 0; i < n; ++i)
      if (holds(storage[kGuards + i], kCanaryBits))
        return "output element " + std::to_string(i) + " unwritten";
    return "";
  }

 private:
  static constexpr std::size_t kGuards = 4;
  static constexpr std::uint64_t kGuardBits = 0x7ff4dead0000beefULL;
  static constexpr std::uint64_t kCanaryBits = 0x7ff0c0ffee00c0deULL;

  static double bitsOf(std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  static bool holds(double v, std::uint64_t bits) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b == bits;
  }

  std::vector<double> storage;
  std::size_t n;
};

