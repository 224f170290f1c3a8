// The entry-point header alone is enough to use and release what the
// transform factory returns.
#include "libftransform.h"

#include <gtest/gtest.h>

namespace {

TEST(LibFTransformHeaderTest, FactoryResultIsCompleteAndReleasable) {
  const double widths[] = {2, 3};
  refptr::CountedPtr<tesmo::FTransform> t = tesmo::makeFTransform(5, 7, widths, nullptr, 3);
  EXPECT_EQ(t->dimension, 2u);
  EXPECT_EQ(t->components.extents(), (std::vector<unsigned>{4, 3}));
  t.unref();
  EXPECT_EQ(t.get(), nullptr);
}

}  // namespace
