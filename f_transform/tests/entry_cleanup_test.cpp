// The entry points release what they built on every way out: each allocation
// of a call is made to fail in turn, and after the std::bad_alloc no
// allocation of the call may still be alive.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "case_names.h"
#include "failing_allocator.h"
#include "libftransform.h"

namespace {

using failing_allocator::Outcome;

// The std::function is taken by reference and already built by the caller, so any allocation for
// its captures happens before the watch is armed and is not counted.
Outcome runWatched(const std::function<void()>& call, long failAfter) {
  return failing_allocator::run(call, failAfter);
}

// Fails the first, second, ... allocation of the call until it runs through.
void expectNoLeakOnAnyFailure(const std::function<void()>& call) {
  // The run with -1 sets how many allocations the loop has to fail. It must make at least one, or
  // the loop would test nothing.
  const Outcome clean = runWatched(call, -1);
  ASSERT_FALSE(clean.failed);
  ASSERT_EQ(clean.live, 0);
  ASSERT_GT(clean.made, 0);
  // With made = 3 the runs pass 0, 1 and 2. A run with 1 lets the first allocation through, which
  // brings the counter to 0, and the second throws. This needs a call that allocates the same
  // number of times on each run.
  for (long n = 0; n < clean.made; ++n) {
    const Outcome o = runWatched(call, n);
    EXPECT_TRUE(o.failed) << "allocation " << n;
    EXPECT_EQ(o.live, 0) << "allocation " << n << " failed";
  }
  // Allowing exactly as many allocations as the call makes must not fail it, since the counter
  // reaches 0 only with the last one.
  EXPECT_FALSE(runWatched(call, clean.made).failed);
}

const std::vector<double> kSamples = {0.2, 0.7, 0.1, 0.9, 0.4, 0.5, 0.3};

class VectorCleanupTest : public ::testing::TestWithParam<int> {};

TEST_P(VectorCleanupTest, ReleasesEverythingOnEveryFailure) {
  const int typeCode = GetParam();
  const unsigned n = static_cast<unsigned>(kSamples.size());
  // These buffers are allocated outside the lambdas, so only the allocations of the entry points
  // are counted.
  std::vector<double> components(16), output(n);
  const double* f = kSamples.data();
  // The helper ends with a run that goes through, so components are complete after this line
  // despite the forced failures, and inverseVector below can read them.
  expectNoLeakOnAnyFailure([&] { tesmo::directVector(f, n, 2, 1, typeCode, components.data()); });
  expectNoLeakOnAnyFailure([&] { tesmo::filterVector(f, n, 2, 1, typeCode, output.data()); });
  expectNoLeakOnAnyFailure(
      [&] { tesmo::inverseVector(output.data(), n, 2, 1, typeCode, components.data()); });
}

INSTANTIATE_TEST_SUITE_P(TypeCodes, VectorCleanupTest, ::testing::Values(0, 1, 2, 3),
                         case_names::typeCode);

// Counts the allocations made, including those already freed. A failure is reported with EXPECT
// because the ASSERT macros need a function returning void.
long allocationsOf(const std::function<void()>& call) {
  const Outcome o = runWatched(call, -1);
  EXPECT_FALSE(o.failed);
  return o.made;
}

// The number of allocations of a call does not grow with the samples.
TEST_P(VectorCleanupTest, NothingIsAllocatedPerSample) {
  const int typeCode = GetParam();
  std::vector<double> samples(5000, 0.5), components(5000), output(5000);
  const double* f = samples.data();
  // Each length is compared with the same call over 3 samples. The number of allocations counts,
  // not their size, so one buffer that grows with n passes and one allocation per sample does not.
  for (unsigned n : {10u, 5000u}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(allocationsOf([&] { tesmo::directVector(f, n, 3, 1, typeCode, components.data()); }),
              allocationsOf([&] { tesmo::directVector(f, 3, 3, 1, typeCode, components.data()); }));
    EXPECT_EQ(allocationsOf([&] { tesmo::filterVector(f, n, 3, 1, typeCode, output.data()); }),
              allocationsOf([&] { tesmo::filterVector(f, 3, 3, 1, typeCode, output.data()); }));
    EXPECT_EQ(
        allocationsOf([&] { tesmo::inverseVector(output.data(), n, 3, 1, typeCode, f); }),
        allocationsOf([&] { tesmo::inverseVector(output.data(), 3, 3, 1, typeCode, f); }));
  }
}

}  // namespace

namespace {

class PictureCleanupTest : public ::testing::TestWithParam<int> {};

TEST_P(PictureCleanupTest, ReleasesEverythingOnEveryFailure) {
  const int typeCode = GetParam();
  const unsigned rows = 7, columns = 9;
  const double widths[] = {3, 2}, laterals[] = {1, 2};
  // Only type codes 1 and 2 get lateral widths. Codes 0 and 3 pass a null pair, which reads as
  // lateral width 0.
  const double* lateral = typeCode == 1 || typeCode == 2 ? laterals : nullptr;
  std::vector<double> picture(rows * columns, 0.25), components(64), output(rows * columns);
  const double* p = picture.data();
  expectNoLeakOnAnyFailure([&] {
    tesmo::directPicture(p, rows, columns, widths, lateral, typeCode, components.data());
  });
  expectNoLeakOnAnyFailure([&] {
    tesmo::filterPicture(p, rows, columns, widths, lateral, typeCode, output.data());
  });
  expectNoLeakOnAnyFailure([&] {
    tesmo::inversePicture(output.data(), rows, columns, widths, lateral, typeCode,
                          components.data());
  });
}

// The number of allocations of a call does not grow with the picture.
TEST_P(PictureCleanupTest, NothingIsAllocatedPerSampleOrCell) {
  const int typeCode = GetParam();
  const double widths[] = {3, 2}, laterals[] = {1, 2};
  const double* lateral = typeCode == 1 || typeCode == 2 ? laterals : nullptr;
  // The buffers fit the largest picture, and the smaller calls use only their beginning.
  std::vector<double> picture(120 * 90, 0.5), components(120 * 90), output(120 * 90);
  const double* p = picture.data();
  auto direct = [&](unsigned rows, unsigned columns) {
    return allocationsOf([&] {
      tesmo::directPicture(p, rows, columns, widths, lateral, typeCode, components.data());
    });
  };
  auto filter = [&](unsigned rows, unsigned columns) {
    return allocationsOf([&] {
      tesmo::filterPicture(p, rows, columns, widths, lateral, typeCode, output.data());
    });
  };
  // The picture doubles as the components, since only allocations are compared and not the result.
  auto inverse = [&](unsigned rows, unsigned columns) {
    return allocationsOf([&] {
      tesmo::inversePicture(output.data(), rows, columns, widths, lateral, typeCode, p);
    });
  };
  // From 12 x 9 to 120 x 90 the samples grow from 108 to 10800, so an allocation per sample, row
  // or column would change the count.
  EXPECT_EQ(direct(12, 9), direct(120, 90));
  EXPECT_EQ(filter(12, 9), filter(120, 90));
  EXPECT_EQ(inverse(12, 9), inverse(120, 90));
}

INSTANTIATE_TEST_SUITE_P(TypeCodes, PictureCleanupTest, ::testing::Values(0, 1, 2, 3),
                         case_names::typeCode);

}  // namespace
