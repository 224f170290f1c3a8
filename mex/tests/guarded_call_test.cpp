// Whatever the library throws becomes a warning: nothing is thrown into the
// host, the output already made is destroyed, the slot stays unassigned and
// the thrown null-pointer exception is deleted. (The host's own errors pass
// through untouched: host_errors_test.cpp.)
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "counted_ptr.h"
#include "result_check.h"

namespace {

using standin::Array;

int deletedExceptions = 0;

class TrackedNullPointerException : public refptr::NullPointerException {
 public:
  ~TrackedNullPointerException() override { ++deletedExceptions; }
};

struct Failure {
  std::string name;
  std::function<void()> raise;
  std::string text;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

std::vector<Failure> failures() {
  return {
      {"OutOfMemory", [] { throw std::bad_alloc(); }, "Out of memory."},
      // What std::vector throws for more elements than it can hold.
      {"BeyondTheVectorLimit",
       [] { throw std::length_error("cannot create std::vector larger than max_size()"); },
       "Out of memory."},
      {"NullPointer",
       [] { throw static_cast<refptr::NullPointerException*>(new TrackedNullPointerException); },
       "[Refptr Exception] Attempted to dereference null pointer"},
      {"RangeError", [] { throw std::range_error("Bad data dimension."); }, "Bad data dimension."},
      {"DomainError", [] { throw std::domain_error("Incorectly specified indexes."); },
       "Incorectly specified indexes."},
      {"OtherLogicError", [] { throw std::invalid_argument("Some other text."); },
       "Some other text."},
      {"NotAnException", [] { throw 42; }, "Unexpected failure."},
  };
}

using Param = std::tuple<Which, Failure>;

class GuardedCall : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    standin::reset();
    deletedExceptions = 0;
  }
  void TearDown() override { standin::reset(); }
};

// The library call is the first to ask for the output's data, so a hook
// there throws from inside it.
TEST_P(GuardedCall, TurnsTheFailureIntoAWarningAndWithdrawsTheOutput) {
  const auto& [which, failure] = GetParam();
  standin::setCreatedDataHook(failure.raise);
  Array x = standin::makeDouble(12, 9, testSamples(108, 1));
  Array h = standin::makeRow({2, 3}), t = standin::makeScalar(3);

  CallResult result;
  EXPECT_NO_THROW(result = pluginFor(which).call({x.get(), h.get(), t.get()}));

  EXPECT_EQ(result.warnings, std::vector<std::string>{failure.text});
  EXPECT_EQ(result.output, nullptr);
  EXPECT_EQ(standin::createdCount(), 1u);
  EXPECT_EQ(standin::liveCreatedCount(), 0u);
  EXPECT_EQ(deletedExceptions, failure.name == "NullPointer" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, GuardedCall,
    testing::Combine(testing::Values(Which::Direct, Which::Filter), testing::ValuesIn(failures())),
    [](const testing::TestParamInfo<Param>& info) {
      return std::string(std::get<0>(info.param) == Which::Direct ? "Direct_" : "Filter_") +
             std::get<1>(info.param).name;
    });

// Not simulated: lateral widths of 1e9 give 2e9 + 1 components along each
// axis of a 2 x 2 picture, and the library's component array of 4e18 cells
// is more than a std::vector may hold. The filter's output is only 2 x 2.
TEST(GuardedCall, AComponentArrayBeyondTheVectorLimitIsOutOfMemory) {
  standin::reset();
  Array x = standin::makeDouble(2, 2, {0.1, 0.2, 0.3, 0.4});
  Array h = standin::makeRow({1, 1}), l = standin::makeRow({1e9, 1e9});
  for (double typeCode : {1.0, 2.0}) {
    SCOPED_TRACE(typeCode);
    Array t = standin::makeScalar(typeCode);
    CallResult result;
    EXPECT_NO_THROW(result = filterPlugin().call({x.get(), h.get(), l.get(), t.get()}));
    EXPECT_EQ(result.warnings, std::vector<std::string>{"Out of memory."});
    EXPECT_EQ(result.output, nullptr);
    EXPECT_EQ(standin::createdCount(), 1u);
    EXPECT_EQ(standin::liveCreatedCount(), 0u);
  }
}

TEST(GuardedCall, LeavesTheNextCallUnaffected) {
  standin::reset();
  standin::setCreatedDataHook([] { throw std::bad_alloc(); });
  Array x = standin::makeRow({1, 2, 3, 4}), h = standin::makeScalar(1), t = standin::makeScalar(3);
  EXPECT_EQ(directPlugin().call({x.get(), h.get(), t.get()}).output, nullptr);
  standin::reset();
  const CallResult result = directPlugin().call({x.get(), h.get(), t.get()});
  ASSERT_NE(result.output, nullptr);
  EXPECT_EQ(valuesOf(result.output.get()), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_TRUE(result.warnings.empty());
}

}  // namespace
