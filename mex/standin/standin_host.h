// The test side of the stand-in MEX host: arrays of every class a caller
// can pass, and a record of what a plug-in did with the host (warnings sent,
// arrays created and destroyed, data asked for), plus hooks that make host
// calls fail on purpose, raise the host's own error, and a fill that shows
// unwritten output elements.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "mex.h"

namespace standin {

enum class ArrayClass { Double, Single, Int32, Logical, Char };

struct ArrayDeleter {
  void operator()(mxArray* array) const { mxDestroyArray(array); }
};
using Array = std::unique_ptr<mxArray, ArrayDeleter>;

// Values are column-major; an empty `values` gives zeros.
STANDIN_MEX_API Array makeDouble(std::size_t rows, std::size_t columns,
                                 const std::vector<double>& values = {});
STANDIN_MEX_API Array makeScalar(double value);
STANDIN_MEX_API Array makeRow(const std::vector<double>& values);
STANDIN_MEX_API Array makeColumn(const std::vector<double>& values);
STANDIN_MEX_API Array makeComplex(std::size_t rows, std::size_t columns,
                                  const std::vector<double>& real,
                                  const std::vector<double>& imaginary);
// Stores only the non-zero values of the dense column-major `values`.
STANDIN_MEX_API Array makeSparse(std::size_t rows, std::size_t columns,
                                 const std::vector<double>& values);
// Zero elements of any class (for Double the same as makeDouble).
STANDIN_MEX_API Array makeOfClass(ArrayClass arrayClass, std::size_t rows, std::size_t columns);
// Any class, complex or not, sparse or not, in every combination a host might
// hand in: doubles hold `values` (imaginary parts 0; sparse keeps the
// non-zero ones), the other classes hold zeros.
STANDIN_MEX_API Array makeAny(ArrayClass arrayClass, std::size_t rows, std::size_t columns,
                              bool complex, bool sparse, const std::vector<double>& values = {});
// A double array that reports the given extents but holds no storage, for
// extents that could never be allocated; its data pointer is null.
STANDIN_MEX_API Array makeShapeOnly(std::size_t rows, std::size_t columns);

// Forgets everything recorded and restores the defaults (zero fill, no hooks).
STANDIN_MEX_API void reset();
// Forgets what was recorded (warnings, created arrays, data requests) and
// keeps the fill and the hooks.
STANDIN_MEX_API void clearRecord();

STANDIN_MEX_API const std::vector<std::string>& warnings();
// Arrays made by mxCreateDoubleMatrix since the last reset, and how many of
// them are still alive.
STANDIN_MEX_API std::size_t createdCount();
STANDIN_MEX_API std::size_t liveCreatedCount();
// How often mxGetPr was asked for this array since the last reset.
STANDIN_MEX_API std::size_t dataRequests(const mxArray* array);
// How often mxGetM or mxGetN was asked for this array since the last reset.
STANDIN_MEX_API std::size_t extentRequests(const mxArray* array);

// Created arrays are filled with `value` instead of 0 (bitwise), so that an
// element the plug-in never wrote can be told from a computed 0.
STANDIN_MEX_API void setCreateFill(double value);
// Every created array has a few guard doubles before and past its data;
// false when a write outside the data changed one of them (bit for bit).
STANDIN_MEX_API bool guardIntact(const mxArray* array);
// Created arrays whose guard was found changed when they were destroyed.
STANDIN_MEX_API std::size_t guardBreaches();

// An error the host raises in one of its own calls, as Octave does for a
// warning under warning('error', ...): it unwinds the plug-in's frames back
// into the host, which must see it as it was raised.
class STANDIN_MEX_API HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  ~HostError() override;
};

// Runs at the start of every mxCreateDoubleMatrix; may throw.
STANDIN_MEX_API void setCreateHook(std::function<void()> hook);
// Runs at the start of every mexWarnMsgTxt with its text; may throw (a
// HostError with the text, say), and then no warning is recorded.
STANDIN_MEX_API void setWarningHook(std::function<void(const char*)> hook);
// Runs whenever mxGetPr is asked for an array made by mxCreateDoubleMatrix;
// may throw.
STANDIN_MEX_API void setCreatedDataHook(std::function<void()> hook);

}  // namespace standin
