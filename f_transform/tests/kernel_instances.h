// The four instances of the picture kernel (samples and components each
// double or int), for typed tests that run once per instance.
#ifndef FT_TESTS_KERNEL_INSTANCES_H
#define FT_TESTS_KERNEL_INSTANCES_H

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace kernel_instances {

// `number` tells the instances apart (1 .. 4), e.g. for a seed of each.
template <class S, class C, unsigned Number>
struct Instance {
  using Sample = S;
  using Component = C;
  static constexpr unsigned number = Number;
};

using All = testing::Types<Instance<double, double, 1>, Instance<double, int, 2>,
                           Instance<int, double, 3>, Instance<int, int, 4>>;

template <class T>
const char* typeName() {
  return std::is_same<T, double>::value ? "Double" : "Int";
}

// DoubleSamplesIntComponents and the like.
struct Names {
  template <class I>
  static std::string GetName(int) {
    return std::string(typeName<typename I::Sample>()) + "Samples" +
           typeName<typename I::Component>() + "Components";
  }
};

}  // namespace kernel_instances

#endif
