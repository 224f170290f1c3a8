// The host's own errors pass through a plug-in untouched. A host may raise
// its error from inside its own calls: Octave from mexWarnMsgTxt when
// warnings are errors, Octave and MATLAB from mxCreateDoubleMatrix when the
// memory is not there. Such an error has to come back out of mexFunction as
// it was raised, neither caught nor turned into a warning, with nothing the
// plug-in made left alive; and the next call works as ever.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "result_check.h"

namespace {

using standin::Array;

int warningCalls = 0;

// Every warning raises the host's error with the warning's text, as Octave's
// warning('error', '') does.
void warningsRaise() {
  standin::setWarningHook([](const char* text) {
    ++warningCalls;
    throw standin::HostError(text);
  });
}

// What came back out of mexFunction.
struct Raised {
  enum Kind { Nothing, HostError, OutOfMemory, SomethingElse } kind;
  std::string text;
};

Raised callAndCatch(const Plugin& plugin, const std::vector<const mxArray*>& inputs) {
  try {
    plugin.call(inputs);
    return {Raised::Nothing, ""};
  } catch (const standin::HostError& error) {
    return {Raised::HostError, error.what()};
  } catch (const std::bad_alloc&) {
    return {Raised::OutOfMemory, ""};
  } catch (...) {
    return {Raised::SomethingElse, ""};
  }
}

struct HostFault {
  std::string name;
  std::function<void()> arm;  // sets the hooks
  bool refusedCall;           // a call the check refuses, else one it passes
  Raised expected;
  std::size_t created;        // arrays made by the plug-in (all destroyed again)
  int warningCalls;
};

void PrintTo(const HostFault& f, std::ostream* os) { *os << f.name; }

const char* const kCheckText =
    "Four input arguments required for F-Transform over Lukasiewicz algebra.";

std::vector<HostFault> hostFaults() {
  return {
      // The error is raised in the check, before anything was made.
      {"CheckWarningRaises", warningsRaise, true, {Raised::HostError, kCheckText}, 0, 1},
      // The library failed, its output is withdrawn, and then the warning raises.
      {"FailureWarningRaises",
       [] {
         warningsRaise();
         standin::setCreatedDataHook([] { throw std::range_error("Bad data dimension."); });
       },
       false, {Raised::HostError, "Bad data dimension."}, 1, 1},
      {"CreationRaisesHostError",
       [] {
         standin::setCreateHook(
             [] { throw standin::HostError("failed to allocate 864 bytes of memory"); });
       },
       false, {Raised::HostError, "failed to allocate 864 bytes of memory"}, 0, 0},
      {"CreationRaisesOutOfMemory",
       [] { standin::setCreateHook([] { throw std::bad_alloc(); }); }, false,
       {Raised::OutOfMemory, ""}, 0, 0},
  };
}

using Param = std::tuple<Which, HostFault>;

class HostErrors : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    standin::reset();
    warningCalls = 0;
  }
  void TearDown() override { standin::reset(); }

  Array x = standin::makeDouble(12, 9, testSamples(108, 3));
  Array h = standin::makeRow({2, 3});
  Array passedTypeCode = standin::makeScalar(3);
  Array refusedTypeCode = standin::makeScalar(1);  // needs four inputs
};

TEST_P(HostErrors, PassThroughThePlugInUntouched) {
  const auto& [which, fault] = GetParam();
  const Plugin& plugin = pluginFor(which);
  const CallResult before = plugin.call({x.get(), h.get(), passedTypeCode.get()});
  ASSERT_NE(before.output, nullptr);
  standin::clearRecord();
  fault.arm();
  const Array& t = fault.refusedCall ? refusedTypeCode : passedTypeCode;

  const Raised raised = callAndCatch(plugin, {x.get(), h.get(), t.get()});

  EXPECT_EQ(raised.kind, fault.expected.kind);
  EXPECT_EQ(raised.text, fault.expected.text);
  EXPECT_EQ(warningCalls, fault.warningCalls);  // the error's text was not sent again
  EXPECT_TRUE(standin::warnings().empty());
  EXPECT_EQ(standin::createdCount(), fault.created);
  EXPECT_EQ(standin::liveCreatedCount(), 0u);  // nothing left in the slot either

  // The session goes on: the same call as before gives the same result.
  standin::reset();
  const CallResult after = plugin.call({x.get(), h.get(), passedTypeCode.get()});
  expectFilledOutput(after, mxGetM(before.output.get()), mxGetN(before.output.get()));
  expectSameBits(valuesOf(after.output.get()), valuesOf(before.output.get()));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostErrors,
    testing::Combine(testing::Values(Which::Direct, Which::Filter),
                     testing::ValuesIn(hostFaults())),
    [](const testing::TestParamInfo<Param>& info) {
      return std::string(std::get<0>(info.param) == Which::Direct ? "Direct_" : "Filter_") +
             std::get<1>(info.param).name;
    });

TEST(HostErrors, WarningsThatWouldRaiseLeaveACallThatSendsNoneAlone) {
  standin::reset();
  warningsRaise();
  Array x = standin::makeRow({1, 2, 3, 4}), h = standin::makeScalar(1), t = standin::makeScalar(3);
  CallResult result;
  EXPECT_NO_THROW(result = directPlugin().call({x.get(), h.get(), t.get()}));
  expectFilledOutput(result, 1, 4);
  EXPECT_EQ(valuesOf(result.output.get()), (std::vector<double>{1, 2, 3, 4}));
  standin::reset();
}

// Not simulated: lateral widths of 5e8 give (1e9 + 1) x (1e9 + 1) components
// for a 2 x 2 picture, an output the host refuses with its out-of-memory
// error.
TEST(HostErrors, AnOutputTheHostCannotMakeRaisesTheHostsError) {
  standin::reset();
  Array x = standin::makeDouble(2, 2, {0.1, 0.2, 0.3, 0.4});
  Array h = standin::makeRow({1, 1}), l = standin::makeRow({5e8, 5e8});
  for (double typeCode : {1.0, 2.0}) {
    SCOPED_TRACE(typeCode);
    Array t = standin::makeScalar(typeCode);
    const Raised raised = callAndCatch(directPlugin(), {x.get(), h.get(), l.get(), t.get()});
    EXPECT_EQ(raised.kind, Raised::OutOfMemory);
    EXPECT_TRUE(standin::warnings().empty());
    EXPECT_EQ(standin::createdCount(), 0u);
  }
  standin::reset();
}

}  // namespace
