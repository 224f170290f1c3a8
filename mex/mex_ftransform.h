// The gateway between a plug-in's mexFunction and the F-transform library:
// it holds the four arguments of one call, hands out the inputs by their
// role, and checks the call before anything is computed. A call that fails
// the check gets one warning and no output. Nothing the host gives is kept:
// every use asks the host afresh.
#pragma once

#include <memory>
#include <new>
#include <stdexcept>

#include "counted_ptr.h"
#include "mex.h"

// The one symbol a plug-in exports; the build hides everything else.
#define VBX_EXPORT __attribute__((visibility("default")))

class MexFTransform {
 public:
  MexFTransform(int outputCount, mxArray** outputs, int inputCount, const mxArray** inputs);
  virtual ~MexFTransform();

  virtual const mxArray* getData() const;
  virtual const mxArray* getElementWidths() const;
  // In a three-input call this is the type code itself; it is asked only
  // for the type codes that need lateral widths.
  virtual const mxArray* getLateralWidths() const;
  virtual const mxArray* getTypeCode() const;
  virtual int requiredInputs() const;
  // True when the call may go to the library; otherwise its warning was sent.
  virtual bool checkArguments() const;

 protected:
  int outputCount;
  mxArray** outputs;
  int inputCount;
  const mxArray** inputs;

 private:
  unsigned axisCount() const;
  bool checkTypeCodeInput() const;
  bool checkInputCount() const;
  bool checkLateralWidths() const;
  bool checkOutputCount() const;
  bool checkData() const;
  bool checkElementWidths() const;
  bool checkWidthValues() const;
  bool checkComponentCounts() const;
};

namespace vbx {

// The type code: the first double of the array truncated toward zero; NaN,
// the infinities and values whose truncation is no int give INT_MIN.
int typeCodeOf(const mxArray* typeCode);

// One row, else one column: a vector. Anything else is a picture.
bool isVector(const mxArray* data);
// Rows times columns; the check has made sure it fits.
unsigned sampleCount(const mxArray* data);

double firstElementWidth(const MexFTransform& call);
// L(1) for the type codes that use lateral widths, else 0.0.
double vectorLateralWidth(const MexFTransform& call, int typeCode);
// L's doubles for the type codes that use lateral widths, else null.
const double* pictureLateralWidths(const MexFTransform& call, int typeCode);

// Output 1 goes back to `unassigned` and the array made meanwhile is
// destroyed; then `text` is sent as a warning.
void refuseAfterFailure(mxArray** outputs, mxArray* unassigned, const char* text);

// Runs one plug-in call (check, output, library call) so that nothing it
// throws reaches the host: a failure becomes a warning and leaves output 1
// unassigned.
template <class Call>
void runGuarded(mxArray** outputs, Call&& call) {
  mxArray* const unassigned = outputs[0];
  try {
    call();
  } catch (const std::bad_alloc&) {
    refuseAfterFailure(outputs, unassigned, "Out of memory.");
  } catch (refptr::NullPointerException* thrown) {
    const std::unique_ptr<refptr::NullPointerException> owned(thrown);
    refuseAfterFailure(outputs, unassigned, owned->what());
  } catch (const std::exception& failure) {
    refuseAfterFailure(outputs, unassigned, failure.what());
  } catch (...) {
    refuseAfterFailure(outputs, unassigned, "Unexpected failure.");
  }
}

}  // namespace vbx
