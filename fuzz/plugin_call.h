// One plug-in call made from bytes: 0 to 5 inputs of any class, complex or
// not, sparse or not, of any shape up to 255 x 255 (vectors up to 3071
// elements, pictures up to 9 x 3071), with values that hit the edges or are
// drawn as any double (fuzz_values.h), and 0 to 2 requested outputs. The
// same call goes to both plug-ins, and what each left behind is held against
// what its call forms promise; the values of a successful call against the
// definitions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_values.h"
#include "standin_host.h"

namespace vbxfuzz {

struct InputSpec {
  standin::ArrayClass arrayClass = standin::ArrayClass::Double;
  bool complex = false;
  bool sparse = false;
  std::size_t rows = 0;
  std::size_t columns = 0;
  std::vector<double> values;  // column-major, rows x columns (doubles only)
};

struct CallSpec {
  std::vector<InputSpec> inputs;
  int outputCount = 1;
};

// Any bytes give a call; bytes that run out read as 0.
CallSpec decodeCall(const std::uint8_t* data, std::size_t size);

// Bytes that decode to `call`, for the seed corpus: palette bytes where
// they serve (see valueOfByte), else each double by its bits.
std::vector<std::uint8_t> encodeCall(const CallSpec& call);

// True when the call would ask for so many components, or so much work per
// sample, that it measures only the machine's memory and patience.
bool tooCostly(const CallSpec& call);

using Entry = void (*)(int, mxArray**, int, const mxArray**);

// Runs the call on the plug-in and returns what broke a promise, or an empty
// text: either exactly one warning and no output, or no warning and output 1
// of the promised size with every element written, nothing written before or past it,
// no other slot assigned, no array left alive and the inputs unchanged.
// The output's values are copied to `output` when it is given and the call
// kept its promises.
std::string checkCall(Entry entry, bool direct, const CallSpec& call,
                      std::vector<double>* output = nullptr);

// True when the call passes the plug-ins' argument check.
bool mustSucceed(const CallSpec& call);

// The outputs of vbx_direct and vbx_filter for a call that must succeed,
// held against the definitions (definition_oracle.h); empty, or what is
// wrong.
std::string checkValues(const CallSpec& call, const std::vector<double>& direct,
                        const std::vector<double>& filtered);

// A readable account of the call, for the report of a broken promise.
std::string describe(const CallSpec& call);

}  // namespace vbxfuzz
