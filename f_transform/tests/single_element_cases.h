// Lukasiewicz calls (type codes 1 and 2) with lateral width 0 and an element
// width that covers the whole axis, for the library's and the plug-ins'
// tests: one partition element, so one basic function per axis, which is 1
// at every sample. The lower component is then the least sample, the upper
// the greatest (worked out by hand), and the filter gives that component
// back at every sample. The samples are multiples of 1/16, so every step is
// exact.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace single_element {

struct Case {
  std::string name;
  unsigned rows, columns;
  double widths[2];             // x (along the columns) first; a vector uses the first
  std::vector<double> samples;  // column-major
  int typeCode;
  double component;
};

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

inline std::vector<Case> cases() {
  // A 3 x 4 picture: the least sample 0.0625, the greatest 0.9375.
  const std::vector<double> picture = {0.5,    0.25,   0.75,   0.375,  0.125,  0.625,
                                       0.0625, 0.9375, 0.875,  0.1875, 0.3125, 0.6875};
  std::vector<Case> table;
  for (int t : {1, 2}) {
    const bool lower = t == 1;
    const std::string suffix = lower ? "Lower" : "Upper";
    table.push_back({"RowOfTwoWidth2" + suffix, 1, 2, {2, 0}, {0.25, 0.75}, t, lower ? 0.25 : 0.75});
    // The element ends exactly on the last sample, which still belongs to it.
    table.push_back({"RowOfThreeWidthTheSpan" + suffix, 1, 3, {2, 0}, {0.5, 0.25, 0.75}, t,
                     lower ? 0.25 : 0.75});
    table.push_back({"ColumnOfThreeWidthTheSpan" + suffix, 3, 1, {2, 0}, {0.5, 0.25, 0.75}, t,
                     lower ? 0.25 : 0.75});
    table.push_back({"ColumnOfFiveWidth4_1" + suffix, 5, 1, {4.1, 0},
                     {0.625, 0.375, 0.875, 0.5, 0.125}, t, lower ? 0.125 : 0.875});
    table.push_back({"RowOfFourWidth1e9" + suffix, 1, 4, {1e9, 0}, {0.5, 1, 0, 0.25}, t,
                     lower ? 0.0 : 1.0});
    // x along the 4 columns (span 3), y along the 3 rows (span 2): swapped
    // widths would give two elements on one axis.
    table.push_back({"Picture3x4WidthsTheSpans" + suffix, 3, 4, {3, 2}, picture, t,
                     lower ? 0.0625 : 0.9375});
    table.push_back({"Picture3x4WidthsBeyond" + suffix, 3, 4, {7.5, 2.8}, picture, t,
                     lower ? 0.0625 : 0.9375});
  }
  return table;
}

}  // namespace single_element
