// Whatever fails inside a call becomes a warning: nothing is thrown into the
// host, the output already made is destroyed, the slot stays unassigned and
// the thrown null-pointer exception is deleted.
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
      {"NullPointer",
       [] { throw static_cast<refptr::NullPointerException*>(new TrackedNullPointerException); },
       "[Refptr Exception] Attempted to dereference null pointer"},
      {"RangeError", [] { throw std::range_error("Bad data dimension."); }, "Bad data dimension."},
      {"DomainError", [] { throw std::domain_error("Incorectly specified indexes."); },
       "Incorectly specified indexes."},
      {"NotAnException", [] { throw 42; }, "Unexpected failure."},
  };
}

enum class Which { Direct, Filter };
enum class Where { CreatingTheOutput, AfterTheOutputWasMade };
using Param = std::tuple<Which, Where, Failure>;

void PrintTo(Which which, std::ostream* os) { *os << (which == Which::Direct ? "vbx_direct" : "vbx_filter"); }
void PrintTo(Where where, std::ostream* os) {
  *os << (where == Where::CreatingTheOutput ? "creating the output" : "after creating it");
}

class GuardedCall : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    standin::reset();
    deletedExceptions = 0;
  }
  void TearDown() override { standin::reset(); }
};

TEST_P(GuardedCall, TurnsTheFailureIntoAWarningAndWithdrawsTheOutput) {
  const auto& [which, where, failure] = GetParam();
  if (where == Where::CreatingTheOutput)
    standin::setCreateHook(failure.raise);
  else
    standin::setCreatedDataHook(failure.raise);  // the plug-in asks for the output's data
  Array x = standin::makeDouble(12, 9, testSamples(108, 1));
  Array h = standin::makeRow({2, 3}), t = standin::makeScalar(3);
  const Plugin& plugin = which == Which::Direct ? directPlugin() : filterPlugin();

  CallResult result;
  EXPECT_NO_THROW(result = plugin.call({x.get(), h.get(), t.get()}));

  EXPECT_EQ(result.warnings, std::vector<std::string>{failure.text});
  EXPECT_EQ(result.output, nullptr);
  EXPECT_EQ(standin::createdCount(), where == Where::CreatingTheOutput ? 0u : 1u);
  EXPECT_EQ(standin::liveCreatedCount(), 0u);
  EXPECT_EQ(deletedExceptions, failure.name == "NullPointer" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, GuardedCall,
    testing::Combine(testing::Values(Which::Direct, Which::Filter),
                     testing::Values(Where::CreatingTheOutput, Where::AfterTheOutputWasMade),
                     testing::ValuesIn(failures())),
    [](const testing::TestParamInfo<Param>& info) {
      return std::string(std::get<0>(info.param) == Which::Direct ? "Direct_" : "Filter_") +
             (std::get<1>(info.param) == Where::CreatingTheOutput ? "Creating_" : "AfterCreating_") +
             std::get<2>(info.param).name;
    });

TEST(GuardedCall, LeavesTheNextCallUnaffected) {
  standin::reset();
  standin::setCreateHook([] { throw std::bad_alloc(); });
  Array x = standin::makeRow({1, 2, 3, 4}), h = standin::makeScalar(1), t = standin::makeScalar(3);
  EXPECT_EQ(directPlugin().call({x.get(), h.get(), t.get()}).output, nullptr);
  standin::reset();
  const CallResult result = directPlugin().call({x.get(), h.get(), t.get()});
  ASSERT_NE(result.output, nullptr);
  EXPECT_EQ(valuesOf(result.output.get()), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_TRUE(result.warnings.empty());
}

}  // namespace
