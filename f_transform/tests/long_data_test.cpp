// Axes longer than the engine's blocks of 1024 positions: vectors, and
// pictures along either axis, past 1024 and past 2048 positions, every type
// code, against the definitions. A position past the first block that took
// another position's degrees or wrote to another's output would show here.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "definition_oracle.h"
#include "library_calls.h"

namespace {

struct LongCase {
  std::string name;
  vbxoracle::Call call;
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

// In [0, 1], where every algebra's definition holds.
std::vector<double> unitSamples(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> v(n);
  for (double& x : v) x = unit(rng);
  return v;
}

using librarycalls::direct;
using librarycalls::filter;
using librarycalls::inverse;

class LongAxis : public testing::TestWithParam<LongCase> {};

TEST_P(LongAxis, ComponentsFilterAndInverseFollowTheDefinitions) {
  const vbxoracle::Call& call = GetParam().call;
  const std::vector<double> f = unitSamples(std::size_t{call.rows} * call.columns, 1024u);
  const std::vector<double> components = direct(call, f);
  EXPECT_EQ(vbxoracle::checkDirect(call, f.data(), components.data()), "");
  EXPECT_EQ(vbxoracle::checkInverse(call, components.data(), filter(call, f).data()), "");
  // Components of its own, not the direct transform's, for the inverse.
  const std::vector<double> given = unitSamples(components.size(), 2048u);
  EXPECT_EQ(vbxoracle::checkInverse(call, given.data(), inverse(call, given).data()), "");
}

// The width settings of each type code: element widths (x, y) and lateral
// widths (x, y), where rounding bites. The picture kernel takes whole node
// distances: 1.4 acts as 1, 2.8 as 2.
struct Widths {
  const char* name;
  double h[2];
  double l[2];
};

std::vector<Widths> widthsFor(int typeCode, bool vector) {
  const double third = 1.0 / 3;
  if (typeCode == 1 || typeCode == 2)
    return {{"Width0_7Lateral2_1", {0.7, 2.8}, {2.1, 1.4}},
            {"Width2_8Lateral0", {2.8, 0.7}, {0, 0}},
            {"WidthThirdLateral1_4", {third, 1.4}, {1.4, 0}}};
  if (typeCode == 0 && !vector)
    return {{"Width1_4And2_8", {1.4, 2.8}, {0, 0}}, {"Width2_8And1", {2.8, 1}, {0, 0}}};
  return {{"Width0_7", {0.7, 2.8}, {0, 0}},
          {"Width2_8", {2.8, third}, {0, 0}},
          {"WidthThird", {third, 1.4}, {0, 0}}};
}

std::vector<LongCase> longCases() {
  const struct {
    const char* name;
    unsigned rows, columns;
  } shapes[] = {{"Row1025", 1, 1025},          {"Column2049", 2049, 1},
                {"Row3073", 1, 3073},          {"Picture1025Rows", 1025, 3},
                {"Picture2049Rows", 2049, 2},  {"Picture1025Columns", 3, 1025},
                {"Picture2049Columns", 2, 2049}};
  std::vector<LongCase> cases;
  for (const auto& s : shapes)
    for (int t = 0; t <= 3; ++t)
      for (const Widths& w : widthsFor(t, s.rows == 1 || s.columns == 1)) {
        cases.push_back({std::string(s.name) + "Type" + std::to_string(t) + w.name,
                         librarycalls::callOf(t, s.rows, s.columns, w.h, w.l)});
      }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(PastTheBlocks, LongAxis, testing::ValuesIn(longCases()),
                         [](const testing::TestParamInfo<LongCase>& info) {
                           return info.param.name;
                         });

}  // namespace
