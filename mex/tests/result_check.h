// What every successful plug-in call must satisfy on the stand-in host.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "plugin_loader.h"

// A bit pattern no computation yields, filled into every created array so
// that an element the library never wrote shows.
inline double canary() {
  const std::uint64_t bits = 0x7ff0c0ffee00c0deULL;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline bool isCanary(double v) {
  const double c = canary();
  return std::memcmp(&v, &c, sizeof v) == 0;
}

// A test on a fresh host record whose created arrays start as the canary.
template <class Base = testing::Test>
class OnFreshHost : public Base {
 protected:
  void SetUp() override {
    standin::reset();
    standin::setCreateFill(canary());
  }
  void TearDown() override { standin::reset(); }
};

// Output 1 assigned with the given shape, every element written, nothing
// written past it, no warning and no other array left alive.
inline void expectFilledOutput(const CallResult& result, std::size_t rows, std::size_t columns) {
  EXPECT_TRUE(result.warnings.empty()) << result.warnings.front();
  ASSERT_NE(result.output, nullptr);
  EXPECT_EQ(mxGetM(result.output.get()), rows);
  EXPECT_EQ(mxGetN(result.output.get()), columns);
  EXPECT_TRUE(standin::guardIntact(result.output.get()));
  EXPECT_EQ(standin::createdCount(), 1u);
  EXPECT_TRUE(result.otherSlotsUntouched);
  std::size_t unwritten = 0;
  for (double v : valuesOf(result.output.get())) unwritten += isCanary(v) ? 1 : 0;
  EXPECT_EQ(unwritten, 0u);
}

// Bitwise equality of two runs of doubles (NaN equal to NaN of the same bits).
inline void expectSameBits(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_EQ(std::memcmp(&actual[i], &expected[i], sizeof(double)), 0)
        << "element " << i << ": " << actual[i] << " vs " << expected[i];
}

// Samples with some structure and some noise, fixed by the seed.
std::vector<double> testSamples(std::size_t n, unsigned seed);
