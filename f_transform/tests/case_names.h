// Names for the cases of parameterised tests. gtest accepts only letters,
// digits and underscores in a case name, and a case without a printer of its
// own is shown as its raw bytes (heap addresses included), so the tables name
// and print their cases with these.
#ifndef FT_TESTS_CASE_NAMES_H
#define FT_TESTS_CASE_NAMES_H

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace case_names {

// The shortest text that reads back as the same double: 2.9, -0.75, 1e+10,
// 2147483647.9, nan, -inf.
inline std::string number(double v) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

// The same number as part of a case name: 2_9, Minus0_75, 1e10, NaN, MinusInf.
inline std::string numberName(double v) {
  const std::string text = number(v);
  std::string name;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '-') {
      name += "Minus";
    } else if (c == '.') {
      name += '_';
    } else if (c == '+') {
      // 1e+10 reads as 1e10
    } else if (text.compare(k, 3, "nan") == 0) {
      name += "NaN";
      k += 2;
    } else if (text.compare(k, 3, "inf") == 0) {
      name += "Inf";
      k += 2;
    } else {
      name += c;
    }
  }
  return name;
}

// "{2, 1}" for printing a list of numbers.
template <class T>
std::string list(const std::vector<T>& values) {
  std::string text = "{";
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) text += ", ";
    text += number(static_cast<double>(values[k]));
  }
  return text + "}";
}

// For suites that run once per type code: TypeCode0, TypeCode3.
inline std::string typeCode(const testing::TestParamInfo<int>& info) {
  return "TypeCode" + numberName(info.param);
}

}  // namespace case_names

#endif
