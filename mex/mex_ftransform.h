// The gateway between a plug-in's mexFunction and the F-transform library:
// it holds the four arguments of one call, hands out the inputs by their
// role, and checks the call before anything is computed. A call that fails
// the check gets one warning and no output. Nothing the host gives is kept:
// every use asks the host afresh.
//
// A plug-in's mexFunction checks the call, makes its output and then makes
// one library call through vbx::runGuarded.
#pragma once

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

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

// What a failed library call leaves for its warning, kept past the handler
// that caught the exception.
class FailureText {
 public:
  // Keeps a copy of `text`; should even the copy fail, the failure reads
  // "Out of memory.".
  void record(const char* text) noexcept;
  bool recorded() const { return failed; }
  const char* text() const;

 private:
  bool failed = false;
  bool copyFailed = false;
  std::string copy;
};

// Runs the one library call that fills `output`, an array made for output 1,
// and on success puts the array there. Only the library call is guarded:
// the host's own calls may raise the host's error (Octave does when warnings
// are errors, and on memory it cannot give), which has to go back to the
// host as it came, so the handler just records what failed. After it has
// finished, a failure destroys `output`, leaves output 1 unassigned and sends
// its text as the warning. The accessors the call reads its arguments with
// (mxGetPr, mxGetM, ...) raise nothing in a real host.
template <class Call>
void runGuarded(mxArray** outputs, mxArray* output, Call&& call) {
  FailureText failure;
  try {
    call();
  } catch (const std::bad_alloc&) {
    failure.record("Out of memory.");
  } catch (const std::length_error&) {  // an array longer than a vector may be
    failure.record("Out of memory.");
  } catch (refptr::NullPointerException* thrown) {
    const std::unique_ptr<refptr::NullPointerException> owned(thrown);
    failure.record(owned->what());
  } catch (const std::exception& thrown) {
    failure.record(thrown.what());
  } catch (...) {
    failure.record("Unexpected failure.");
  }
  if (!failure.recorded()) {
    outputs[0] = output;
    return;
  }
  mxDestroyArray(output);
  mexWarnMsgTxt(failure.text());
}

}  // namespace vbx
