/*
 * Checks that the two ways into a cell array agree: a multi-index passed to element, and an
 * iterator that walks the cells in storage order. Several tests write through one way and read
 * through the other, so a change in either one's order shows up. An array gets its extents from
 * resize before its cells are used. The remaining tests pin the edges, such as a wrong index
 * length or a zero extent.
 */
#include "component_array.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "case_names.h"

namespace {

using tesmo::ComponentCell;
using tesmo::MultiIndexArray;
using tesmo::sizeProduct;

TEST(SizeProductTest, CountsCells) {
  // No extents count as 0 cells, not as the 1 of an empty product.
  EXPECT_EQ(sizeProduct({}), 0u);
  EXPECT_EQ(sizeProduct({7}), 7u);
  EXPECT_EQ(sizeProduct({4, 3}), 12u);
  EXPECT_EQ(sizeProduct({0, 5}), 0u);
  EXPECT_EQ(sizeProduct({65536, 65536}), 4294967296ull);  // 64-bit, not wrapped to 0
}

struct PositionCase {
  std::vector<int> index;
  int position;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PositionCase.
void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << "index " << case_names::list(c.index) << ", position " << c.position;
}

class StoragePositionTest : public ::testing::TestWithParam<PositionCase> {};

// Marks every cell with its storage position through the iterator, then reads
// it back through the multi-index.
TEST_P(StoragePositionTest, LastAxisIsFastest) {
  MultiIndexArray<ComponentCell> a;
  a.resize({4, 3});
  int position = 0;
  for (auto it = a.begin(); it != a.end(); ++it) (*it).value = position++;
  EXPECT_EQ(position, 12);
  EXPECT_EQ(a.element(GetParam().index).value, GetParam().position);
}

// The position is index[0] * 3 + index[1], so {2, 1} gives 2 * 3 + 1 = 7; with the first axis
// fastest it would be 2 + 1 * 4 = 6.
INSTANTIATE_TEST_SUITE_P(Extents4x3, StoragePositionTest,
                         ::testing::Values(PositionCase{{2, 1}, 7}, PositionCase{{0, 2}, 2},
                                           PositionCase{{3, 2}, 11}, PositionCase{{1, 0}, 3},
                                           PositionCase{{0, 0}, 0}),
                         [](const ::testing::TestParamInfo<PositionCase>& info) {
                           // Test names must be unique and may not hold commas or spaces, so {2,
                           // 1} becomes Index2_1.
                           std::string name = "Index";
                           for (std::size_t k = 0; k < info.param.index.size(); ++k)
                             name += (k > 0 ? "_" : "") + std::to_string(info.param.index[k]);
                           return name;
                         });

TEST(MultiIndexArrayTest, OneAxis) {
  MultiIndexArray<ComponentCell> a;
  a.resize({5});
  a.element({3}).accumulator = 2.5;
  auto it = a.begin();
  for (int k = 0; k < 3; ++k) ++it;
  EXPECT_EQ((*it).accumulator, 2.5);
}

TEST(MultiIndexArrayTest, WrongIndexLengthThrowsAndChangesNothing) {
  MultiIndexArray<ComponentCell> a;
  a.resize({4, 3});
  // One index too few, then one too many.
  for (const std::vector<int>& bad : {std::vector<int>{1}, std::vector<int>{1, 2, 0}}) {
    try {
      a.element(bad);
      FAIL() << "no exception";
    } catch (const std::domain_error& e) {
      EXPECT_STREQ(e.what(), "Incorectly specified indexes.");
    }
  }
  for (auto it = a.begin(); it != a.end(); ++it) EXPECT_EQ((*it).value, 0.0);
}

TEST(MultiIndexArrayTest, ResizedCellsStartAllZero) {
  MultiIndexArray<ComponentCell> a;
  a.resize({3, 2});
  for (auto it = a.begin(); it != a.end(); ++it) {
    const ComponentCell& c = *it;
    EXPECT_EQ(c.accumulator, 0.0);
    EXPECT_EQ(c.weightSum, 0.0);
    EXPECT_EQ(c.value, 0.0);
    EXPECT_FALSE(c.computed);
  }
}

TEST(MultiIndexArrayTest, ZeroExtentHasNoCells) {
  MultiIndexArray<ComponentCell> a;
  a.resize({0, 5});
  EXPECT_TRUE(a.begin() == a.end());
}

TEST(MultiIndexArrayTest, ExtentsAreACopy) {
  MultiIndexArray<ComponentCell> a;
  a.resize({4, 3});
  std::vector<unsigned> e = a.extents();
  e[0] = 99;
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(a.extents(), (std::vector<unsigned>{4, 3}));
}

TEST(MultiIndexArrayTest, EndIteratorCannotBeDereferenced) {
  MultiIndexArray<ComponentCell> a;
  a.resize({2});
  EXPECT_THROW(*a.end(), std::domain_error);
}

TEST(MultiIndexArrayTest, IteratorsOfDifferentArraysDiffer) {
  MultiIndexArray<ComponentCell> a, b;
  a.resize({2});
  b.resize({2});
  // Both iterators stand at position 0, so comparing positions alone would call them equal.
  EXPECT_TRUE(a.begin() != b.begin());
  EXPECT_TRUE(a.begin() == a.begin());
}

}  // namespace
