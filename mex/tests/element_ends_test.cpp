// Calls whose samples lie at the ends of partition elements, where the
// rounding of fractional widths bites, through the plug-ins on the stand-in
// host: the values are those of the definitions, and every output is
// written in full and nothing past it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "definition_oracle.h"
#include "result_check.h"

namespace {

using standin::Array;

struct Call {
  std::size_t rows, columns;
  std::vector<double> widths, lateral;  // lateral empty: three inputs
  int typeCode;
};

CallResult run(const Plugin& plugin, const Call& c, const std::vector<double>& samples) {
  Array x = standin::makeDouble(c.rows, c.columns, samples), h = standin::makeRow(c.widths);
  Array l = standin::makeRow(c.lateral), t = standin::makeScalar(c.typeCode);
  std::vector<const mxArray*> inputs = {x.get(), h.get()};
  if (!c.lateral.empty()) inputs.push_back(l.get());
  inputs.push_back(t.get());
  return plugin.call(inputs, 1);
}

class ElementEnds : public OnFreshHost<> {};

// A sample on a node once added nothing: 42 / 2.8 rounds above 15, and the
// element it was moved into ends below 42.
TEST_F(ElementEnds, FilterOfOnesStaysOnes) {
  const Call calls[] = {{1, 10, {0.6}, {}, 3},
                        {1, 50, {2.8}, {}, 3},
                        {50, 1, {2.8}, {}, 0},
                        {40, 40, {1.2, 1}, {}, 3}};
  for (const Call& c : calls) {
    const CallResult r = run(filterPlugin(), c, std::vector<double>(c.rows * c.columns, 1.0));
    expectFilledOutput(r, c.rows, c.columns);
    if (!r.output) continue;
    for (double v : valuesOf(r.output.get())) EXPECT_NEAR(v, 1.0, 1e-12);
  }
}

TEST_F(ElementEnds, FilterAtAThirdGivesTheDataBack) {
  std::vector<double> f(10);
  for (int i = 0; i < 10; ++i) f[i] = i + 1;
  const CallResult r = run(filterPlugin(), {1, 10, {1.0 / 3}, {}, 3}, f);
  expectFilledOutput(r, 1, 10);
  if (!r.output) return;
  const std::vector<double> y = valuesOf(r.output.get());
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(y[i], f[i], 1e-12) << "sample " << i;
}

// 63 / 0.7 is 90 but 90 * 0.7 < 63: the last sample once went to a 91st
// component of 90. With lateral width 0 each component is the value of the
// one sample in its element, or the algebra's start where there is none.
TEST_F(ElementEnds, LastSampleReachesTheLastComponent) {
  for (int t : {1, 2}) {
    const CallResult r = run(directPlugin(), {1, 64, {0.7}, {0}, t}, std::vector<double>(64, 0.5));
    expectFilledOutput(r, 1, 90);
    if (!r.output) continue;
    const std::vector<double> c = valuesOf(r.output.get());
    int reached = 0;
    for (double v : c) {
      EXPECT_TRUE(v == 0.5 || v == (t == 1 ? 1.0 : 0.0)) << v;
      reached += v == 0.5;
    }
    EXPECT_EQ(reached, 64);
    EXPECT_EQ(c.back(), 0.5);
  }
}

// On a picture the slot past a column's last component is the next column's
// first: it once took the last row of the column before.
TEST_F(ElementEnds, PictureLastRowStaysInItsColumn) {
  std::vector<double> f(64 * 3);
  for (std::size_t x = 0; x < 3; ++x)
    for (std::size_t y = 0; y < 64; ++y) f[x * 64 + y] = x < 2 ? 0.25 : 0.75;
  const CallResult r = run(directPlugin(), {64, 3, {1, 0.7}, {0, 0}, 1}, f);
  expectFilledOutput(r, 90, 2);
  if (!r.output) return;
  const std::vector<double> c = valuesOf(r.output.get());
  for (std::size_t i = 0; i < 2; ++i) {
    int reached = 0;
    for (std::size_t j = 0; j < 90; ++j) reached += c[i * 90 + j] == (i == 0 ? 0.25 : 0.75);
    EXPECT_EQ(reached, 64) << "column of components " << i;
    EXPECT_EQ(c[i * 90 + 89], i == 0 ? 0.25 : 0.75);
  }
}

// 2.1 / 0.7 gives 3.0000000000000004: four lateral steps, and on a node the
// second function's degree rounds to 0; the walk once stopped there, short
// of the plateau.
TEST_F(ElementEnds, LukasiewiczFilterMatchesTheDefinition) {
  std::mt19937 rng(60);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<double> f(60);
  for (double& v : f) v = unit(rng);
  for (int t : {1, 2}) {
    vbxoracle::Call call;
    call.typeCode = t;
    call.columns = 60;
    call.widths[0] = 0.7;
    call.laterals[0] = 2.1;
    const CallResult direct = run(directPlugin(), {1, 60, {0.7}, {2.1}, t}, f);
    const CallResult filtered = run(filterPlugin(), {1, 60, {0.7}, {2.1}, t}, f);
    expectFilledOutput(direct, 1, static_cast<std::size_t>(vbxoracle::componentExtents(call).x));
    expectFilledOutput(filtered, 1, 60);
    if (!direct.output || !filtered.output) continue;
    const std::vector<double> c = valuesOf(direct.output.get());
    EXPECT_EQ(vbxoracle::checkDirect(call, f.data(), c.data()), "");
    EXPECT_EQ(vbxoracle::checkInverse(call, c.data(), valuesOf(filtered.output.get()).data()), "");
  }
}

}  // namespace
