// Out-of-memory behaviour of the picture kernel: this program replaces the
// global allocation functions so that a chosen allocation fails.
#include <gtest/gtest.h>

#include <vector>

#include "failing_allocator.h"
#include "matrix_mask.h"
#include "picture_ftransform.h"

namespace {

// Runs f with the n-th allocation from now failing; returns whether f threw
// std::bad_alloc, and checks that nothing it allocated is left.
template <class F>
bool failsAt(long n, F f) {
  const failing_allocator::Outcome o = failing_allocator::run(f, n);
  EXPECT_EQ(o.live, 0) << "allocation " << n << " failing leaks";
  return o.failed;
}

// Steps 2 and 3: 8 tables, the tent's row array and 5 rows.
constexpr long kMaskAllocations = 8 + 1 + 5;

TEST(AllocationFailureTest, MaskReleasesEverythingWhenAnyAllocationFails) {
  for (long n = 0; n < kMaskAllocations; ++n) {
    EXPECT_TRUE(failsAt(n, [] { tesmo::MatrixMask m(3, 4, 12, 6, 8, 48); })) << n;
  }
  EXPECT_FALSE(failsAt(kMaskAllocations, [] { tesmo::MatrixMask m(3, 4, 12, 6, 8, 48); }));
}

TEST(AllocationFailureTest, FailedCreateMaskKeepsTheOldMaskValue) {
  tesmo::PictureFTransform<double, double> kernel;
  kernel.xCount = 6;
  kernel.yCount = 8;
  kernel.sampleCount = 48;
  kernel.xSpan = 3;
  kernel.ySpan = 4;
  kernel.spanArea = 12;
  auto* const marker = reinterpret_cast<tesmo::MatrixMask*>(&kernel);
  // The object itself is allocation 0, its tables follow.
  for (long n = 0; n <= kMaskAllocations; ++n) {
    kernel.mask = marker;
    EXPECT_TRUE(failsAt(n, [&] { kernel.createMask(); })) << n;
    EXPECT_EQ(kernel.mask, marker);
  }
  kernel.mask = nullptr;
  EXPECT_FALSE(failsAt(kMaskAllocations + 1, [&] {
    kernel.createMask();
    kernel.deleteMask();
  }));
  EXPECT_EQ(kernel.mask, nullptr);
}

TEST(AllocationFailureTest, FilterReleasesItsTemporaryAndWritesNothing) {
  const std::vector<double> samples(6 * 8, 1.0);
  std::vector<double> output(6 * 8, -7.0);
  tesmo::PictureFTransform<double, double> kernel;
  // Allocation 0 is the temporary component array, then the mask.
  for (long n = 0; n <= kMaskAllocations + 1; ++n) {
    EXPECT_TRUE(failsAt(n, [&] { kernel.filter(samples.data(), 6, 8, 2, 3, output.data()); })) << n;
    EXPECT_EQ(output, std::vector<double>(6 * 8, -7.0));
    EXPECT_EQ(kernel.mask, nullptr);
  }
  EXPECT_FALSE(failsAt(kMaskAllocations + 2,
                       [&] { kernel.filter(samples.data(), 6, 8, 2, 3, output.data()); }));
  EXPECT_EQ(output, samples);
}

}  // namespace
