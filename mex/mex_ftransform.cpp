/*
 * Checks one plug-in call and reads its arguments for the code that sizes the output and calls the
 * library. checkArguments runs a chain in which later checks rely on earlier ones, and the first
 * to fail sends the one warning. The type code comes first, because it decides how many inputs
 * there must be and whether the third holds lateral widths. The helpers in namespace vbx take the
 * inputs' class and shape as given, so outside the chain they need a call that has passed it.
 */
#include "mex_ftransform.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "component_count.h"
#include "matrix_helpers.h"

namespace {

// Returns false so that a check can warn and fail in one statement; the && in checkArguments then
// stops the chain, which keeps it to one warning.
bool refuse(const char* text) {
  mexWarnMsgTxt(text);
  return false;
}

const char* numberWord(unsigned count) {
  static const char* const words[] = {"Zero", "One", "Two",   "Three", "Four", "Five",
                                      "Six",  "Seven", "Eight", "Nine",  "Ten"};
  return count <= 10 ? words[count] : "Big";
}

const char* algebraName(int typeCode) {
  if (typeCode == 1 || typeCode == 2) return "Lukasiewicz algebra";
  if (typeCode == 3) return "standard real algebra";
  return "picture F-Transform";
}

// True for unknown codes as well: a code of 7 is first asked for four inputs and valid lateral
// widths, and checkWidthValues refuses it only after that.
bool usesLateralWidths(int typeCode) { return typeCode != 3 && typeCode != 0; }

// Row or column of doubles without an imaginary part, stored full.
bool isRealVector(const mxArray* array) {
  // The smaller extent must be exactly 1: 1 x 1 and 1 x 5 pass, while 0 x 1 has a minimum of 0 and
  // 2 x 2 one of 2.
  return mxIsDouble(array) && !mxIsComplex(array) && !mxIsSparse(array) &&
         std::min(mxGetM(array), mxGetN(array)) == 1;
}

// The larger extent is the number of elements only when the other is 1, so isRealVector has to
// come first.
std::size_t vectorLength(const mxArray* array) { return std::max(mxGetM(array), mxGetN(array)); }

bool positiveAndFinite(double v) { return std::isfinite(v) && v > 0.0; }

bool nonNegativeAndFinite(double v) { return std::isfinite(v) && v >= 0.0; }

// The library's own count of an axis' components lies in 1 .. INT_MAX; it is
// 64 bits wide, so a count beyond INT_MAX never reads as one at it.
bool countInRange(std::int64_t count) { return count >= 1 && count <= INT_MAX; }

bool axisCountInRange(tesmo::detail::AxisOf axis, unsigned length, double elementWidth,
                      double lateralWidth, int typeCode) {
  return countInRange(
      tesmo::detail::componentCount(axis, length, elementWidth, lateralWidth, typeCode));
}

}  // namespace

MexFTransform::MexFTransform(int outputCount, mxArray** outputs, int inputCount,
                             const mxArray** inputs)
    : outputCount(outputCount), outputs(outputs), inputCount(inputCount), inputs(inputs) {}

MexFTransform::~MexFTransform() {}

const mxArray* MexFTransform::getData() const { return inputs[0]; }

const mxArray* MexFTransform::getElementWidths() const { return inputs[1]; }

const mxArray* MexFTransform::getLateralWidths() const { return inputs[2]; }

// The last input, whatever their number. With no inputs this would index before the array, which
// checkTypeCodeInput rules out.
const mxArray* MexFTransform::getTypeCode() const { return inputs[inputCount - 1]; }

int MexFTransform::requiredInputs() const {
  const int typeCode = vbx::typeCodeOf(getTypeCode());
  if (typeCode == 3) return 3;
  if (typeCode == 0) return 3;
  return 4;
}

// The order matters: the type code gives the required count, the right count makes inputs[2] the
// lateral widths, and checkComponentCounts hands the library extents and widths that
// checkWidthValues has bounded.
bool MexFTransform::checkArguments() const {
  return checkTypeCodeInput() && checkInputCount() && checkLateralWidths() &&
         checkOutputCount() && checkData() && checkElementWidths() && checkWidthValues() &&
         checkComponentCounts();
}

// The number of widths a call must give. A 1 x 1 array has one axis; an empty 0 x 0 one gives 2
// here and is refused by checkWidthValues.
unsigned MexFTransform::axisCount() const {
  if (mxGetM(getData()) == 1) return 1;
  if (mxGetN(getData()) == 1) return 1;
  return 2;
}

// The type code is read before anything else, so its array must be there
// and hold a real double to read. A complex one is refused before its
// extents are asked for: Octave 7 leaks the extents of a complex array
// whose data is read afterwards (16 bytes a call).
bool MexFTransform::checkTypeCodeInput() const {
  if (inputCount < 1) return refuse("Three or four input arguments required for F-Transform.");
  const mxArray* typeCode = getTypeCode();
  if (!mxIsDouble(typeCode) || mxIsComplex(typeCode) || mxIsSparse(typeCode) ||
      mxGetM(typeCode) == 0 || mxGetN(typeCode) == 0 || mxGetPr(typeCode) == nullptr)
    return refuse("Type code has to be a real number.");
  return true;
}

bool MexFTransform::checkInputCount() const {
  if (inputCount == requiredInputs()) return true;
  const std::string text = std::string(numberWord(static_cast<unsigned>(requiredInputs()))) +
                           " input arguments required for F-Transform over " +
                           algebraName(vbx::typeCodeOf(getTypeCode())) + ".";
  return refuse(text.c_str());
}

bool MexFTransform::checkLateralWidths() const {
  if (!usesLateralWidths(vbx::typeCodeOf(getTypeCode()))) return true;
  if (!isRealVector(getLateralWidths()))
    return refuse("Lateral triangle widths has to be a real vector.");
  if (vectorLength(getLateralWidths()) != axisCount())
    return refuse("Wrong size of lateral triangle  widths.");
  return true;
}

bool MexFTransform::checkOutputCount() const {
  // Zero requested outputs pass, since a MEX host gives room for one array even then.
  if (outputCount > 1) return refuse("Too many output arguments.");
  return true;
}

bool MexFTransform::checkData() const {
  const mxArray* data = getData();
  if (!mxIsDouble(data) || mxIsComplex(data) || mxIsSparse(data))
    return refuse("Input data has to be a real vector or matrix.");
  return true;
}

bool MexFTransform::checkElementWidths() const {
  if (!isRealVector(getElementWidths()))
    return refuse("Partition element widths has to be a real vector.");
  if (vectorLength(getElementWidths()) != axisCount())
    return refuse("Wrong size of partition element widths.");
  return true;
}

// What the library needs beyond the checks above: a type code it knows,
// data it can index with 32-bit counts, and widths its coverings and the
// picture kernel's integer weights can work with.
bool MexFTransform::checkWidthValues() const {
  const int typeCode = vbx::typeCodeOf(getTypeCode());
  if (typeCode < 0 || typeCode > 3) return refuse("Type code has to be 0, 1, 2 or 3.");
  const std::size_t rows = mxGetM(getData());
  const std::size_t columns = mxGetN(getData());
  if (rows == 0 || columns == 0) return refuse("Input data must not be empty.");
  // Dividing avoids a product that could wrap, and the line above keeps columns from being 0.
  // 65535 x 65537 is exactly UINT32_MAX and passes; 65536 x 65536 is refused, as 65536 exceeds the
  // quotient 65535.
  if (rows > UINT32_MAX / columns) return refuse("Input data is too large.");
  const unsigned axes = axisCount();
  const double* widths = mxGetPr(getElementWidths());
  for (unsigned axis = 0; axis < axes; ++axis)
    if (!positiveAndFinite(widths[axis]))
      return refuse("Partition element widths has to be positive and finite.");
  if (typeCode == 0 && axes == 2) {
    if (widths[0] < 1.0 || widths[1] < 1.0)
      return refuse("Partition element widths has to be at least 1 for picture F-Transform.");
    // Truncation comes before the product: 256.9 and 256.2 count as 256 x 256 = 65536 and are
    // refused, 255.9 and 257.9 as 255 x 257 = 65535 and pass.
    if (std::trunc(widths[0]) * std::trunc(widths[1]) >= 65536.0)
      return refuse("Partition element widths are too large for picture F-Transform.");
  }
  if (usesLateralWidths(typeCode)) {
    const double* lateral = mxGetPr(getLateralWidths());
    for (unsigned axis = 0; axis < axes; ++axis)
      if (!nonNegativeAndFinite(lateral[axis]))
        return refuse("Lateral triangle widths has to be non-negative and finite.");
  }
  return true;
}

// A covering needs at least one basic function, and the library counts them
// in int.
bool MexFTransform::checkComponentCounts() const {
  const int typeCode = vbx::typeCodeOf(getTypeCode());
  const mxArray* data = getData();
  const double* widths = mxGetPr(getElementWidths());
  using tesmo::detail::AxisOf;
  bool inRange;
  if (vbx::isVector(data)) {
    inRange = axisCountInRange(AxisOf::vector, vbx::sampleCount(data), widths[0],
                               vbx::vectorLateralWidth(*this, typeCode), typeCode);
  } else {
    const double* lateral = vbx::pictureLateralWidths(*this, typeCode);
    // The casts lose nothing: checkWidthValues has made sure that both extents are non-zero and
    // their product fits 32 bits.
    const unsigned rows = static_cast<unsigned>(mxGetM(data));
    const unsigned columns = static_cast<unsigned>(mxGetN(data));
    // Rows go with the Y widths and columns with the X widths, the same pairing by which the
    // picture output is sized.
    inRange = axisCountInRange(AxisOf::picture, rows, tesmo::widthY(widths),
                               tesmo::lateralWidthY(lateral), typeCode) &&
              axisCountInRange(AxisOf::picture, columns, tesmo::widthX(widths),
                               tesmo::lateralWidthX(lateral), typeCode);
  }
  if (!inRange) return refuse("Number of components out of range for the given widths.");
  return true;
}

namespace vbx {

int typeCodeOf(const mxArray* typeCode) {
  const double value = mxGetPr(typeCode)[0];
  // Written so that NaN fails the test too.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT_MIN;
  // The cast truncates, so the open bounds reach almost one past int's range: 2147483647.9 still
  // gives 2147483647, and -0.5 gives 0. Beyond them the cast would be undefined; the INT_MIN
  // returned instead is refused by checkWidthValues.
  return static_cast<int>(value);
}

bool isVector(const mxArray* data) { return mxGetM(data) == 1 || mxGetN(data) == 1; }

unsigned sampleCount(const mxArray* data) {
  return static_cast<unsigned>(mxGetM(data)) * static_cast<unsigned>(mxGetN(data));
}

double firstElementWidth(const MexFTransform& call) {
  return mxGetPr(call.getElementWidths())[0];
}

double vectorLateralWidth(const MexFTransform& call, int typeCode) {
  if (!usesLateralWidths(typeCode)) return 0.0;
  const double* lateral = mxGetPr(call.getLateralWidths());
  return lateral == nullptr ? 0.0 : lateral[0];
}

const double* pictureLateralWidths(const MexFTransform& call, int typeCode) {
  if (!usesLateralWidths(typeCode)) return nullptr;
  return mxGetPr(call.getLateralWidths());
}

void FailureText::record(const char* text) noexcept {
  // Set before the copy, so that a text that could not be copied still counts as a failure and
  // runGuarded does not hand out the output.
  failed = true;
  try {
    copy = text;
  } catch (...) {
    copyFailed = true;
  }
}

// The fallback is a literal because it must not need memory itself.
const char* FailureText::text() const { return copyFailed ? "Out of memory." : copy.c_str(); }

}  // namespace vbx
