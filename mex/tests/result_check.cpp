/*
 * Makes repeatable test data: a sine of amplitude 10 with uniform noise between -1 and 1 added.
 */
#include "result_check.h"

#include <cmath>
#include <random>

std::vector<double> testSamples(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  std::vector<double> values(n);
  for (std::size_t i = 0; i < n; ++i)
    values[i] = 10.0 * std::sin(0.05 * static_cast<double>(i)) + noise(random);
  return values;
}
