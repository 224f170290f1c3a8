// One plug-in call made from bytes: 0 to 5 inputs of any class, complex or
// not, sparse or not, of any shape up to 64 x 64, with values that hit the
// edges, and 0 to 2 requested outputs. The same call goes to both plug-ins,
// and what each left behind is held against what its call forms promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// Bytes that decode to `call`, for the seed corpus. Every double value must
// be one the decoder can produce (see valueOfByte).
std::vector<std::uint8_t> encodeCall(const CallSpec& call);

// The value a value byte stands for: the edge values first (0, negative,
// fractions, 0.5, whole numbers, 1e-300, 1e300, NaN, the infinities, 2^31,
// 2^32, ...), then a grid of quarters from -16 to 31.75.
double valueOfByte(std::uint8_t byte);
// The byte for a value, or -1 when no byte stands for it.
int byteOfValue(double value);

// True when the call would ask for so many components, or so much work per
// sample, that it measures only the machine's memory and patience.
bool tooCostly(const CallSpec& call);

using Entry = void (*)(int, mxArray**, int, const mxArray**);

// Runs the call on the plug-in and returns what broke a promise, or an empty
// text: either exactly one warning and no output, or no warning and output 1
// of the promised size with every element written, nothing written past it,
// no other slot assigned, no array left alive and the inputs unchanged.
std::string checkCall(Entry entry, bool direct, const CallSpec& call);

// A readable account of the call, for the report of a broken promise.
std::string describe(const CallSpec& call);

}  // namespace vbxfuzz
