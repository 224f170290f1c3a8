// One round of the library's entry points made from bytes: a vector (up to
// 3072 samples) or a picture, type code 0 to 3, widths and lateral widths of
// every sort the plug-ins accept (positive and finite; at least 1 with a
// product of whole parts below 65536 on the picture kernel; lateral widths
// finite and not negative; at least one component along each axis), any
// samples, and component values for the inverse. The direct transform, the
// filter and the inverse run with guarded outputs, and their values are held
// against the definitions (definition_oracle.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "definition_oracle.h"

namespace vbxfuzz {

struct LibraryCall {
  vbxoracle::Call call;
  // Types 0 and 3 take no lateral widths: the entry points get null (or
  // a width that they must ignore) when this is false.
  bool passLaterals = true;
  std::vector<double> samples;     // rows x columns, column-major
  std::vector<double> components;  // the direct output's layout, for the inverse
};

// The call that the bytes stand for; false when it lies outside what the
// plug-ins accept, or would need more work than a fuzz call may take.
bool decodeLibraryCall(const std::uint8_t* data, std::size_t size, LibraryCall& out);

// Bytes that decode to `call` (doubles as fractions p / q where they are
// ones, else by their bits).
std::vector<std::uint8_t> encodeLibraryCall(const LibraryCall& call);

// Runs every entry point on the call; empty, or what broke a promise.
std::string checkLibraryCall(const LibraryCall& call);

std::string describe(const LibraryCall& call);

}  // namespace vbxfuzz
