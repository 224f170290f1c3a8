// An output array with guard values on both sides of the values in use, so a
// test sees any write outside them.
#pragma once

#include <cstddef>
#include <vector>

class Guarded {
 public:
  static constexpr double kGuard = -98765.4321;

  explicit Guarded(std::size_t n) : storage(n + 2 * kPad, kGuard), n(n) {}
  double* data() { return storage.data() + kPad; }
  std::vector<double> values() const {
    return std::vector<double>(storage.begin() + kPad, storage.begin() + kPad + n);
  }
  bool guardsIntact() const {
    for (std::size_t i = 0; i < kPad; ++i)
      if (storage[i] != kGuard || storage[kPad + n + i] != kGuard) return false;
    return true;
  }

 private:
  static constexpr std::size_t kPad = 5;
  std::vector<double> storage;
  std::size_t n;
};
